#pragma once
#include <cstdint>

namespace vx {

struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = 60;
  double realtime = 0;
  double lastClock = 0;
};

/// Frame clocks of the running engine. Scaled time stops while `timeScale` is 0; unscaled time
/// always runs. Read-only for game code except `timeScale`, `maximumDeltaTime` and
/// `targetFrameRate`.
class Time {
 public:
  static double time() { return s_.time; }
  static double unscaledTime() { return s_.unscaledTime; }
  static float deltaTime() { return s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static std::int64_t frameCount() { return s_.frameCount; }
  static float maximumDeltaTime() { return s_.maximumDeltaTime; }
  static void SetMaximumDeltaTime(float v) { s_.maximumDeltaTime = v; }
  static int targetFrameRate() { return s_.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
  /// Real seconds since the engine started (the clock's reading).
  static double realtimeSinceStartup() { return s_.realtime; }

 private:
  friend class Engine;
  static inline TimeState s_{};
};

}  // namespace vx
