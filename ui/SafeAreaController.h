#pragma once
// Fits its panel into the device's safe area once, before its first frame is drawn: anchors
// from the safe area over the canvas size, offsets untouched (zero offsets fill the safe area
// exactly). Later changes of orientation or safe area are not followed.
#include "platform/core/Component.h"

namespace vx {

class Canvas;
struct RectTransform;

class SafeAreaController : public Component {
 public:
  /// The screen's canvas; the root canvas above when unset.
  Canvas* canvas = nullptr;

  void Awake() override;
  /// The fit runs here so that the layout may set `canvas` after adding the component.
  void Start() override;

 private:
  RectTransform* safeAreaTransform_ = nullptr;
};

}  // namespace vx
