#pragma once
#include "platform/core/Component.h"

namespace vx {

/// Clips the drawing and the taps of its children to its rectangle (scroll view viewports).
/// The object's own graphic is drawn when showMaskGraphic is set. Clipping is by the
/// axis-aligned bounds of the rectangle (a rounded mask sprite clips as its rectangle); paint
/// regions that need a sprite's shape use AlphaMask.
class Mask : public Component {
 public:
  Mask() { SetRole(Role::Mask); }
  bool showMaskGraphic = true;
};

/// Clips children to the object's rectangle; the object draws normally.
class RectMask2D : public Component {
 public:
  RectMask2D() { SetRole(Role::RectMask2D); }
};

}  // namespace vx
