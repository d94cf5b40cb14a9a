#pragma once
// Random play through the real input path, for finding what breaks a screen:
//
//   vexaloo --monkey 20000 --seed 3 --data-dir /tmp/monkey-3
//
// Each event is a tap, a drag, a long press, a two-finger tap or a pause, aimed at something that
// takes taps on the screen more often than at a random point (in a level, often the move a player
// would make, right or wrong), followed by a random number of frames on the manual clock. After
// every event the run checks what a player must never see: a frame of over `frameLimitMs` of CPU
// (or one that never returns), a save or preferences file that does not parse or was set aside,
// coins or hints below 0, the current level going back other than through the reset button, a
// scene the scene list does not name, the game quitting before the last event. It prints
// "monkey: N events, K scenes, seed S" and returns 0, or the first broken rule with the event that
// broke it and returns 1. A crash prints the event it happened in. The same seed on a fresh data
// folder replays the same run.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Subscription.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vx {

class Button;
class GameObject;

class Monkey {
 public:
  struct Config {
    long events = 0;
    std::uint64_t seed = 1;
    double frameLimitMs = 250;
    /// Wall time after which a frame that has not returned ends the program as hung.
    double hangSeconds = 10;
    std::filesystem::path dataDir;
    /// The names of the scene list.
    std::set<std::string> sceneNames;
  };

  explicit Monkey(Config config);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  /// Runs the events; `frame` advances the clock one step and runs one frame, `interrupted` says
  /// when to give up early (a signal). Returns the exit status.
  int Run(const std::function<void()>& frame, const std::function<bool()>& interrupted);

  /// Scenes reached so far.
  const std::set<std::string>& scenesReached() const { return scenes_; }

 private:
  struct Target {
    GameObject* object = nullptr;
    Vec2 point;
  };

  /// Queues the input of one event and returns its description.
  std::string Queue();
  /// Things that take a tap now, each with a point on it that a tap would reach.
  std::vector<Target> Targets();
  /// Anywhere on the screen or just off it.
  Vec2 RandomPoint();
  /// True when a press at `p` should be aimed elsewhere (most presses of the reset button).
  bool Spared(Vec2 p);
  /// A point to press: on a target most of the time, else anywhere.
  Vec2 Aim(std::string& what);
  /// Runs one frame; false after a stuck frame or a quit.
  bool Frame(const std::function<void()>& frame);
  /// The first broken rule after an event, or nothing.
  std::optional<std::string> Check();
  void WatchResetButtons();

  Config config_;
  SeededRandom rng_;
  std::set<std::string> scenes_;
  std::string violation_;
  std::string event_;
  long eventIndex_ = 0;
  int bestLevel_ = 0;
  bool resetPressed_ = false;
  /// A long press still held, and where; frames of a pause still to run.
  int heldFrames_ = 0;
  std::optional<Vec2> heldAt_;
  int idleFrames_ = 0;
  int resets_ = 0;
  double slowestMs_ = 0;
  long slowestEvent_ = 0;
  bool saveSeen_ = false;
  bool prefsSeen_ = false;
  Subscription sceneLoaded_;
  std::vector<Handle<Button>> watchedButtons_;
  /// Steady-clock nanoseconds at which the running frame began; 0 between frames.
  std::atomic<std::int64_t> frameStartedNs_{0};
  struct LogWatch;
  std::shared_ptr<LogWatch> logWatch_;
};

}  // namespace vx
