#pragma once
#include "platform/core/Component.h"

namespace vx {

/// Marks the sign-in control; no behaviour of its own.
class SignInButton : public Component {};

}  // namespace vx
