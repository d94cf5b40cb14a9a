#pragma once
#include "platform/core/Component.h"

namespace vx {

/// Overrides the sizes a layout group reads from a child; -1 = not set.
class LayoutElement : public Component {
 public:
  LayoutElement() { SetRole(Role::LayoutElement); }
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace vx
