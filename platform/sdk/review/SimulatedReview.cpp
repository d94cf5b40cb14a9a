#include "platform/sdk/review/SimulatedReview.h"

#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/sdk/review/ReviewSheet.h"

namespace vx {

SimulatedReviewOptions SimulatedReviewOptions::FromSettings(const Settings& s) {
  SimulatedReviewOptions o;
  o.requestLatency = s.GetNumber("sdk.review.request_latency_ms", o.requestLatency * 1000) / 1000;
  o.launchLatency = s.GetNumber("sdk.review.launch_latency_ms", o.launchLatency * 1000) / 1000;
  o.requestFails = s.GetBool("sdk.review.request_fails", o.requestFails);
  o.showSheet = s.GetBool("sdk.review.show_sheet", o.showSheet);
  o.autoCloseSeconds = s.GetNumber("sdk.review.auto_close_ms", o.autoCloseSeconds * 1000) / 1000;
  return o;
}

void SimulatedReview::SetOptions(std::optional<SimulatedReviewOptions> options) { options_ = options; }

SimulatedReviewOptions SimulatedReview::Options() {
  return options_ ? *options_ : SimulatedReviewOptions::FromSettings(Settings::Instance());
}

ReviewSheet& SimulatedReview::Sheet() {
  static ReviewSheet sheet;
  return sheet;
}

void SimulatedReview::ResetCounts() {
  requests_ = 0;
  sheetsShown_ = 0;
}

void SimulatedReviewManager::RequestReviewFlow(std::function<void(SdkTask<ReviewInfo>)> done) {
  ++SimulatedReview::requests_;
  Log::Info("[InAppReview] review flow requested");
  Later(options_.requestLatency, [this, done = std::move(done)] {
    SdkTask<ReviewInfo> task;
    if (options_.requestFails) {
      task.faulted = true;
      task.error = "Review service unavailable";
      Log::Warning("[InAppReview] review flow request failed: {}", task.error);
    } else {
      ticket_ = SimulatedReview::nextTicket_++;
      task.result.id = ticket_;
      Log::Info("[InAppReview] review ticket {} issued", ticket_);
    }
    done(task);
  });
}

void SimulatedReviewManager::LaunchReviewFlow(const ReviewInfo& info, std::function<void(SdkTask<bool>)> done) {
  const bool valid = info.id != 0 && info.id == ticket_;
  Later(options_.launchLatency, [this, valid, done = std::move(done)] {
    if (!valid) {
      Log::Warning("[InAppReview] launch with an unknown ticket");
      done({true, "Invalid review ticket", false});
      return;
    }
    ticket_ = 0;  // a ticket serves one launch
    if (!options_.showSheet) {
      Log::Info("[InAppReview] review quota reached; no sheet shown");
      done({false, {}, true});
      return;
    }
    ++SimulatedReview::sheetsShown_;
    Log::Info("[InAppReview] review sheet shown");
    std::weak_ptr<LifeToken> alive = life_.Weak();
    SimulatedReview::Sheet().Show([alive, done](int stars) {
      if (stars > 0) {
        Log::Info("[InAppReview] review sheet closed: {} stars submitted", stars);
      } else {
        Log::Info("[InAppReview] review sheet closed: not now");
      }
      auto token = alive.lock();
      if (token && token->alive) done({false, {}, true});
    });
    if (options_.autoCloseSeconds > 0) {
      Later(options_.autoCloseSeconds, [] { SimulatedReview::Sheet().Close(0); });
    }
  });
}

}  // namespace vx
