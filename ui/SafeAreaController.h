#pragma once
// Fits its panel into the device's safe area (away from notches, rounded corners and the gesture
// bar) when created, and again before its first frame (for a canvas set after the component was
// added): anchors from the safe area over its parent's rectangle, offsets untouched (zero offsets
// fill the safe area exactly). A screen's overlay canvas already keeps to the safe area, so a
// panel right under it gets the whole parent; the fit matters under a full-screen (bleed)
// parent and in nested canvases. Later changes of orientation or safe area are not followed.
#include "platform/core/Component.h"

namespace vx {

class Canvas;
struct RectTransform;

class SafeAreaController : public Component {
 public:
  /// The screen's canvas; the root canvas above when unset.
  Canvas* canvas = nullptr;

  void Awake() override;
  void Start() override;

 private:
  void Fit();
  RectTransform* safeAreaTransform_ = nullptr;
};

}  // namespace vx
