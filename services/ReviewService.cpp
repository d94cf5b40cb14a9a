#include "services/ReviewService.h"

#include "core/PrefKeys.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"

#include <algorithm>

namespace vx {

void ReviewService::RequestReview() {
  if (running_) {
    Log::Info("[ReviewService] a review flow is already under way");
    return;
  }
  StartRoutine(Flow());
}

bool ReviewService::ShouldAsk(int level, bool followsWin) const {
  return followsWin && level > 1 && !askedThisRun_ && Prefs::GetInt(PrefKey::ReviewShown, 0) == 0;
}

void ReviewService::NoteDismissed() {
  const int dismissed = std::max(0, Prefs::GetInt(PrefKey::ReviewDismissed, 0)) + 1;
  Prefs::SetInt(PrefKey::ReviewDismissed, dismissed);
  if (dismissed >= DismissalsToStop) {
    Log::Info("[ReviewService] closed {} times; not asking again", dismissed);
    Prefs::SetInt(PrefKey::ReviewShown, 1);
  }
}

Routine ReviewService::Flow() {
  running_ = true;
  reviewManager = InAppReview::CreateManager();
  // The answers land in shared slots: the routine may be gone (service destroyed) when they come.
  auto request = std::make_shared<std::optional<SdkTask<ReviewInfo>>>();
  reviewManager->RequestReviewFlow([request](SdkTask<ReviewInfo> task) { *request = std::move(task); });
  // A lambda that captures by copy must not be a temporary of the co_await expression: GCC 12
  // destroys such temporaries twice.
  auto requestAnswered = [request] { return request->has_value(); };
  co_await WaitUntil(requestAnswered);
  if ((*request)->faulted) {
    Log::Info("[ReviewService] review flow not available: {}", (*request)->error);
    running_ = false;
    co_return;
  }
  reviewInfo = (*request)->result;
  auto launch = std::make_shared<std::optional<SdkTask<bool>>>();
  reviewManager->LaunchReviewFlow(*reviewInfo, [launch](SdkTask<bool> task) { *launch = std::move(task); });
  auto launchAnswered = [launch] { return launch->has_value(); };
  co_await WaitUntil(launchAnswered);
  reviewInfo.reset();
  running_ = false;
}

}  // namespace vx
