#pragma once
// Fits its panel into the device's safe area when created (and again before its first frame, for
// a canvas set after the component was added): anchors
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
  void Start() override;

 private:
  void Fit();
  RectTransform* safeAreaTransform_ = nullptr;
};

}  // namespace vx
