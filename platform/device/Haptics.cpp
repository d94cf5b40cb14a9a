#include "platform/device/Haptics.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace vx {

namespace {
std::unique_ptr<HapticsBackend>& Current() {
  static std::unique_ptr<HapticsBackend> backend = std::make_unique<LogHaptics>();
  return backend;
}
}  // namespace

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "selection";
    case HapticKind::Light: return "light";
    case HapticKind::Medium: return "medium";
    case HapticKind::Heavy: return "heavy";
  }
  return "unknown";
}

void LogHaptics::Play(HapticKind kind) { Log::Info("[Haptics] {}", HapticKindName(kind)); }

void RecordingHaptics::Play(HapticKind kind) { pulses_.push_back({kind, Time::time()}); }

std::vector<HapticKind> RecordingHaptics::kinds() const {
  std::vector<HapticKind> out;
  for (const auto& p : pulses_) out.push_back(p.kind);
  return out;
}

HapticsBackend& Haptics::Backend() { return *Current(); }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  Current() = backend ? std::move(backend) : std::make_unique<LogHaptics>();
}

RecordingHaptics& Haptics::UseRecording() {
  auto rec = std::make_unique<RecordingHaptics>();
  RecordingHaptics& ref = *rec;
  Current() = std::move(rec);
  return ref;
}

}  // namespace vx
