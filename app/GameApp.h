#pragma once
#include "app/Options.h"
#include "core/GameContext.h"
#include "platform/core/Engine.h"
#include "platform/storage/FolderLock.h"

#include <chrono>
#include <map>

namespace vx {

/// The program: storage, settings, the game context, engine, scene list and the frame loop.
class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// Prepares folders, logging, preferences and the engine; false when the data folder is unusable
  /// or another copy of the game holds it.
  bool Init();
  /// Runs frames until a stop condition; returns the exit status. It is Start, Step until it
  /// says stop, then Finish: a platform that drives the frames itself (a browser) calls those.
  int Run();
  /// Loads the first scene and starts what the options ask for.
  void Start();
  /// One frame; false (and no frame) once a stop condition holds.
  bool Step();
  /// Stops the engine and the display; returns the exit status.
  int Finish();

  Engine& engine() { return *engine_; }
  GameContext& context() { return context_; }
  const Options& options() const { return options_; }

  /// The game's scenes, indexed by scene number.
  static std::map<int, SceneInfo> SceneList();

 private:
  bool ShouldStop() const;
  /// The frame loop under the monkey (--monkey N): its events decide when to stop.
  int RunMonkey();
  static void SeedSimulatedServices(std::uint64_t seed);
  /// A copy of the remote values in the data folder with "leaderboard" on (--autoplay-races).
  std::filesystem::path RemoteWithLeaderboard() const;

  Options options_;
  /// The data folder's lock, held for the program's life (released last).
  std::unique_ptr<FolderLock> lock_;
  /// The game's state; installed for the program's life and outliving the engine, whose
  /// objects reach it until they are destroyed.
  GameContext context_;
  GameContext::Scope contextScope_{context_};
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Engine> engine_;
  /// Keeps the window's place for the next run, unless a size was asked for by name.
  void RememberWindow();
  std::chrono::steady_clock::time_point started_{};
  long framesRun_ = 0;
  bool windowMemoryBlocked_ = false;
  int exitStatus_ = 0;
};

}  // namespace vx
