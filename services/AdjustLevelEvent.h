#pragma once
#include <string>

namespace vx {

/// An attribution event sent when a main level is completed.
struct AdjustLevelEvent {
  int level = 0;
  std::string key;  ///< the event token
};

}  // namespace vx
