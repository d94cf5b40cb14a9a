#pragma once

namespace vx {

/// Marks the components that count coins up on screen.
class ICoinComponent {
 public:
  virtual ~ICoinComponent() = default;
};

}  // namespace vx
