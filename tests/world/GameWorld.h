#pragma once
// A game process in miniature, shared by the tests and the benchmarks: a fresh data folder with
// its own preferences and save file, the real content, a network the machine cannot change, and
// a fresh game context installed for the world's life. Nothing is reset: whatever the game
// holds lives in the context, so a new world starts from nothing. The owner makes its engine
// after the world and destroys it first, since the engine's objects reach the context last.
#include "core/GameContext.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class GameWorld {
 public:
  /// `tag` names the temporary folder ("<temporary path>/<tag>-XXXXXX").
  explicit GameWorld(const std::string& tag = "vx-world");
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  GameContext& context() { return *context_; }
  /// A new process on the same device: the same data folder, a fresh context in place of this
  /// one. The engine must be gone first.
  void FreshContext();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<GameContext> context_;
  std::optional<GameContext::Scope> scope_;
};

}  // namespace vx
