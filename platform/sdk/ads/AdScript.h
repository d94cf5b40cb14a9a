#pragma once
// Step-by-step control of the simulated SDK for tests: queued outcomes for the next loads and
// shows of each format. A format with nothing queued falls back to the configured behaviour.
#include "platform/sdk/ads/AdFormat.h"

#include <deque>
#include <map>
#include <optional>

namespace vx {

enum class LoadOutcome { Fill, NoFill, Error };

enum class ShowOutcome {
  Watched,       ///< the viewer waits for the countdown (the reward) and closes right after it
  ClosedEarly,   ///< the viewer closes after `closeAfterSeconds`, before the countdown ends
  DisplayFails,  ///< the advert never appears; the SDK reports a display failure
  Held,          ///< stays on screen until the test closes it (TapClose / Close)
};

struct ScriptedShow {
  ShowOutcome outcome = ShowOutcome::Watched;
  float closeAfterSeconds = 1.0f;
};

class AdScript {
 public:
  void NextLoads(AdFormat format, LoadOutcome outcome, int count = 1);
  void NextShow(AdFormat format, ShowOutcome outcome, float closeAfterSeconds = 1.0f);
  /// Every later load answers after exactly this many real seconds (0 = next frame).
  void SetLoadLatency(float seconds) { latency_ = seconds; }
  void Clear();

  std::optional<LoadOutcome> TakeLoad(AdFormat format);
  std::optional<ScriptedShow> TakeShow(AdFormat format);
  std::optional<float> latency() const { return latency_; }

 private:
  std::map<AdFormat, std::deque<LoadOutcome>> loads_;
  std::map<AdFormat, std::deque<ScriptedShow>> shows_;
  std::optional<float> latency_;
};

}  // namespace vx
