#pragma once
#include <string>

namespace vx {

/// The outcome of an asynchronous device-service call: a result, or a failure with its reason.
template <class T>
struct SdkTask {
  bool faulted = false;
  std::string error;
  T result{};
};

}  // namespace vx
