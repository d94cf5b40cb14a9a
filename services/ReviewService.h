#pragma once
// The store-review request: asks the platform's in-app review for a ticket and launches its
// review sheet. The game never learns whether a sheet was shown or what the player did there.
#include "core/Singleton.h"
#include "platform/sdk/review/InAppReview.h"

#include <memory>
#include <optional>

namespace vx {

class ReviewService : public Singleton<ReviewService> {
 public:
  /// The manager of the flow under way (a new one per request).
  std::unique_ptr<ReviewManager> reviewManager;
  /// The ticket, kept while the sheet is up.
  std::optional<ReviewInfo> reviewInfo;

  /// Starts the review flow; ignored while one is under way.
  void RequestReview();
  bool flowRunning() const { return running_; }

 private:
  Routine Flow();
  bool running_ = false;
};

}  // namespace vx
