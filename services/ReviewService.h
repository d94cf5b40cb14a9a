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

  // ---- When the game asks ----
  /// Closing the request this many times counts as an answer: it is not asked again.
  static constexpr int DismissalsToStop = 3;
  /// Whether a level starting now may ask: not yet answered, not asked yet in this run, from
  /// level 2 on, and only when the level follows straight on from a won one (never after a
  /// loss, never from the levels page).
  bool ShouldAsk(int level, bool followsWin) const;
  /// The request was shown; no other is shown in this run.
  void NoteAsked() { askedThisRun_ = true; }
  /// The player closed it without rating (counted across runs in its own preference).
  void NoteDismissed();
  bool askedThisRun() const { return askedThisRun_; }

 private:
  Routine Flow();
  bool running_ = false;
  bool askedThisRun_ = false;
};

}  // namespace vx
