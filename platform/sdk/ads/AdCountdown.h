#pragma once
// The viewer's side of one simulated full-screen advert, shared by the simulated SDKs: the
// countdown from the moment it is displayed, the close button (at the end; at any time on a
// rewarded advert, at the price of the reward), the reward once watched to the end, and when the
// scripted or automatic viewer closes it. Measured in unscaled time.
#include "platform/sdk/ads/AdFormat.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/AdScript.h"

#include <optional>
#include <string>

namespace vx {

class AdCountdown {
 public:
  AdCountdown(AdFormat format, float durationSeconds, std::optional<ScriptedShow> script);

  AdFormat format() const { return format_; }
  float duration() const { return duration_; }
  /// The advert is on screen from now on.
  void Start();
  bool started() const { return started_; }
  /// Whole seconds left (the full length until started, 0 once run out).
  int SecondsLeft() const;
  /// The close button shows.
  bool Closable() const;
  /// The viewer taps the close button; false when it does not show.
  bool TapClose();
  /// True once, in the first step after a rewarded advert was watched to the end.
  bool TakeReward();
  bool rewardGiven() const { return rewardGiven_; }
  /// The viewer leaves now: tapped, scripted, or automatically `autoCloseDelay` after the end.
  bool ShouldClose(bool autoClose, float autoCloseDelaySeconds) const;
  /// Draws the advert; an unchanged countdown is drawn again only when `force`.
  void Draw(AdOverlay* overlay, const std::string& network, bool force);

 private:
  double Elapsed() const;

  AdFormat format_;
  float duration_;
  std::optional<ScriptedShow> script_;
  bool started_ = false;
  double startedAt_ = 0;
  bool rewardGiven_ = false;
  bool closeRequested_ = false;
  int lastSecondsDrawn_ = -1;
};

}  // namespace vx
