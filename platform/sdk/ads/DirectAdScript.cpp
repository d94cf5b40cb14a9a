#include "platform/sdk/ads/DirectAdScript.h"

namespace vx {

namespace {
template <class T>
std::optional<T> PopFront(std::deque<T>& q) {
  if (q.empty()) return std::nullopt;
  T v = std::move(q.front());
  q.pop_front();
  return v;
}
}  // namespace

void DirectAdScript::NextInits(InitOutcome outcome, int count) {
  for (int i = 0; i < count; ++i) inits_.push_back(outcome);
}

void DirectAdScript::NextLoads(AdFormat format, DirectLoadOutcome outcome, int count) {
  for (int i = 0; i < count; ++i) loads_[format].push_back(outcome);
}

void DirectAdScript::NextShow(AdFormat format, ShowOutcome outcome, float closeAfterSeconds) {
  shows_[format].push_back({outcome, closeAfterSeconds});
}

void DirectAdScript::NextValue(AdFormat format, AdValue value) { values_[format].push_back(std::move(value)); }

void DirectAdScript::NextWithoutAdapterInfo(AdFormat format) { ++withoutAdapter_[format]; }

void DirectAdScript::Clear() {
  inits_.clear();
  loads_.clear();
  shows_.clear();
  values_.clear();
  withoutAdapter_.clear();
  latency_.reset();
}

std::optional<InitOutcome> DirectAdScript::TakeInit() { return PopFront(inits_); }
std::optional<DirectLoadOutcome> DirectAdScript::TakeLoad(AdFormat format) { return PopFront(loads_[format]); }
std::optional<ScriptedShow> DirectAdScript::TakeShow(AdFormat format) { return PopFront(shows_[format]); }
std::optional<AdValue> DirectAdScript::TakeValue(AdFormat format) { return PopFront(values_[format]); }

bool DirectAdScript::TakeWithoutAdapterInfo(AdFormat format) {
  int& n = withoutAdapter_[format];
  if (n <= 0) return false;
  --n;
  return true;
}

}  // namespace vx
