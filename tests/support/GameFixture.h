#pragma once
// The common fixture of game tests: the game world (a fresh data folder with its own
// preferences, the real content store, a fresh game context), a manual clock and a running engine.
#include "core/GameContext.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "world/GameWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vx::test {

/// The main level that plays `levelName` ("Level_250" is France): tests name their flags, so
/// a change of the list's order does not change what they play.
int MainLevelOf(std::string_view levelName);

class GameFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Advances the manual clock by `seconds` in frames of 1/60 s.
  void Advance(double seconds) { engine_->RunFor(seconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  Engine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return folder_; }
  static std::string ReadFile(const std::filesystem::path& p);

  ManualClock clock_;
  GameContext& context() { return world_.context(); }
  /// A new process on the same device: a fresh game context in place of this one. The engine
  /// must be gone first, since its objects reach the context until they are destroyed.
  void FreshContext() { world_.FreshContext(); }

  /// This test's world; it outlives the engine, whose objects reach its context last.
  GameWorld world_{"vx-game"};
  std::unique_ptr<Engine> engine_;
  std::filesystem::path folder_ = world_.folder();
  LogCapture log_;
};

}  // namespace vx::test
