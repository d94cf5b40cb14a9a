#include "platform/sdk/ads/AdCountdown.h"

#include "platform/time/Time.h"

#include <cmath>

namespace vx {

namespace {
constexpr double kEpsilon = 1e-6;
}

AdCountdown::AdCountdown(AdFormat format, float durationSeconds, std::optional<ScriptedShow> script)
    : format_(format), duration_(durationSeconds), script_(script) {}

void AdCountdown::Start() {
  started_ = true;
  startedAt_ = Time::unscaledTime();
}

double AdCountdown::Elapsed() const { return started_ ? Time::unscaledTime() - startedAt_ : 0; }

int AdCountdown::SecondsLeft() const {
  if (!started_) return static_cast<int>(std::ceil(duration_));
  const double left = duration_ - Elapsed();
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left - kEpsilon));
}

bool AdCountdown::Closable() const {
  if (!started_) return false;
  if (format_ == AdFormat::Rewarded) return true;
  return Elapsed() >= duration_ - kEpsilon;
}

bool AdCountdown::TapClose() {
  if (!Closable()) return false;
  closeRequested_ = true;
  return true;
}

bool AdCountdown::TakeReward() {
  if (format_ != AdFormat::Rewarded || !started_ || rewardGiven_ || Elapsed() < duration_ - kEpsilon) return false;
  rewardGiven_ = true;
  return true;
}

bool AdCountdown::ShouldClose(bool autoClose, float autoCloseDelaySeconds) const {
  if (!started_) return false;
  if (closeRequested_) return true;
  const double elapsed = Elapsed();
  const double afterEnd = duration_ + autoCloseDelaySeconds;
  if (script_) {
    switch (script_->outcome) {
      case ShowOutcome::Watched: return elapsed >= afterEnd - kEpsilon;
      case ShowOutcome::ClosedEarly: return elapsed >= script_->closeAfterSeconds - kEpsilon;
      default: return false;
    }
  }
  return autoClose && elapsed >= afterEnd - kEpsilon;
}

void AdCountdown::Draw(AdOverlay* overlay, const std::string& network, bool force) {
  if (!overlay) return;
  const int left = SecondsLeft();
  if (!force && left == lastSecondsDrawn_) return;
  lastSecondsDrawn_ = left;
  AdOverlayView view;
  view.format = format_;
  view.network = network;
  view.secondsLeft = left;
  view.closable = Closable();
  view.rewardEarned = rewardGiven_;
  overlay->ShowFullScreen(view);
}

}  // namespace vx
