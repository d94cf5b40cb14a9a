#pragma once
// The phone's vibration motor. The desktop has none: its back end logs each pulse
// ("[Haptics] light"), and tests install a recording back end.
#include <memory>
#include <string_view>
#include <vector>

namespace vx {

enum class HapticKind { Selection, Light, Medium, Heavy };

std::string_view HapticKindName(HapticKind kind);

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Play(HapticKind kind) = 0;
};

/// Desktop stand-in: one log line per pulse.
class LogHaptics final : public HapticsBackend {
 public:
  void Play(HapticKind kind) override;
};

class RecordingHaptics final : public HapticsBackend {
 public:
  struct Pulse {
    HapticKind kind;
    double time;  ///< scaled engine time
  };
  void Play(HapticKind kind) override;
  const std::vector<Pulse>& pulses() const { return pulses_; }
  std::vector<HapticKind> kinds() const;
  void Clear() { pulses_.clear(); }

 private:
  std::vector<Pulse> pulses_;
};

class Haptics {
 public:
  static void SelectionFeedback() { Backend().Play(HapticKind::Selection); }
  static void LightImpact() { Backend().Play(HapticKind::Light); }
  static void MediumImpact() { Backend().Play(HapticKind::Medium); }
  static void HeavyImpact() { Backend().Play(HapticKind::Heavy); }

  /// LogHaptics until another is set.
  static HapticsBackend& Backend();
  static void SetBackend(std::unique_ptr<HapticsBackend> backend);
  /// Installs a fresh recording back end and returns it.
  static RecordingHaptics& UseRecording();
};

}  // namespace vx
