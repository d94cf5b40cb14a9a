#pragma once
// Step-by-step control of the simulated direct ad-network SDK for tests: queued outcomes for the
// next initialisations, loads and shows, and the values of the next paid events. Whatever has
// nothing queued falls back to the configured behaviour.
#include "platform/sdk/ads/AdFormat.h"
#include "platform/sdk/ads/AdScript.h"
#include "platform/sdk/ads/DirectAdInfo.h"

#include <deque>
#include <map>
#include <optional>

namespace vx {

enum class InitOutcome {
  Status,    ///< answers with the adapter states
  NoStatus,  ///< answers without a status
  Silent,    ///< never answers
};

enum class DirectLoadOutcome {
  Fill,
  NoFill,
  Timeout,  ///< the network never answers; the SDK reports a timeout after its load timeout
  Error,    ///< an internal error
  Empty,    ///< neither an advert nor an error, as from a faulty adapter
};

class DirectAdScript {
 public:
  void NextInits(InitOutcome outcome, int count = 1);
  void NextLoads(AdFormat format, DirectLoadOutcome outcome, int count = 1);
  void NextShow(AdFormat format, ShowOutcome outcome, float closeAfterSeconds = 1.0f);
  /// The next filled advert of the format pays this value.
  void NextValue(AdFormat format, AdValue value);
  /// The next filled advert of the format names no loaded adapter.
  void NextWithoutAdapterInfo(AdFormat format);
  /// Every later load answers after exactly this many unscaled seconds (0 = next frame).
  void SetLoadLatency(float seconds) { latency_ = seconds; }
  void Clear();

  std::optional<InitOutcome> TakeInit();
  std::optional<DirectLoadOutcome> TakeLoad(AdFormat format);
  std::optional<ScriptedShow> TakeShow(AdFormat format);
  std::optional<AdValue> TakeValue(AdFormat format);
  bool TakeWithoutAdapterInfo(AdFormat format);
  std::optional<float> latency() const { return latency_; }

 private:
  std::deque<InitOutcome> inits_;
  std::map<AdFormat, std::deque<DirectLoadOutcome>> loads_;
  std::map<AdFormat, std::deque<ScriptedShow>> shows_;
  std::map<AdFormat, std::deque<AdValue>> values_;
  std::map<AdFormat, int> withoutAdapter_;
  std::optional<float> latency_;
};

}  // namespace vx
