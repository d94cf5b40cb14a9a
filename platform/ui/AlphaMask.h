#pragma once
#include "platform/core/Component.h"

namespace vx {

/// Paint masks: the children of an object with an AlphaMask and an Image are drawn as round
/// drops — the disc inscribed in each child's (scaled) rectangle, in the child image's colour —
/// clipped by the alpha of the object's sprite, with smooth edges. The object's own image is
/// drawn first, under the drops. Children without an Image draw nothing; their children are
/// not visited. Taps on the children pass to the masked object.
class AlphaMask : public Component {
 public:
  AlphaMask() { SetRole(Role::AlphaMask); }
};

}  // namespace vx
