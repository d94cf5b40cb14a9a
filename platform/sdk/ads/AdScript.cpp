#include "platform/sdk/ads/AdScript.h"

namespace vx {

void AdScript::NextLoads(AdFormat format, LoadOutcome outcome, int count) {
  for (int i = 0; i < count; ++i) loads_[format].push_back(outcome);
}

void AdScript::NextShow(AdFormat format, ShowOutcome outcome, float closeAfterSeconds) {
  shows_[format].push_back({outcome, closeAfterSeconds});
}

void AdScript::Clear() {
  loads_.clear();
  shows_.clear();
  latency_.reset();
}

std::optional<LoadOutcome> AdScript::TakeLoad(AdFormat format) {
  auto it = loads_.find(format);
  if (it == loads_.end() || it->second.empty()) return std::nullopt;
  LoadOutcome o = it->second.front();
  it->second.pop_front();
  return o;
}

std::optional<ScriptedShow> AdScript::TakeShow(AdFormat format) {
  auto it = shows_.find(format);
  if (it == shows_.end() || it->second.empty()) return std::nullopt;
  ScriptedShow s = it->second.front();
  it->second.pop_front();
  return s;
}

}  // namespace vx
