#pragma once
// The platform's in-app review as the game sees it: a review manager asks for a review ticket,
// then launches the review sheet with it. Both answer on the main thread during a later frame.
// Whether a sheet is really shown is the platform's decision; the game never learns the outcome.
#include "platform/sdk/SdkTask.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vx {

/// The ticket of one review flow.
struct ReviewInfo {
  std::uint64_t id = 0;
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  /// Asks for a ticket; a failure comes back as a faulted task.
  virtual void RequestReviewFlow(std::function<void(SdkTask<ReviewInfo>)> done) = 0;
  /// Shows the review sheet for `info`; answers once the sheet is gone (or was not shown).
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(SdkTask<bool>)> done) = 0;
};

class InAppReview {
 public:
  using Factory = std::function<std::unique_ptr<ReviewManager>()>;
  /// A new review manager: our simulated one unless a factory was set.
  static std::unique_ptr<ReviewManager> CreateManager();
  /// Replaces the implementation (tests, another platform); empty restores the simulated one.
  static void SetFactory(Factory factory);
};

}  // namespace vx
