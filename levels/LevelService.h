#pragma once
// Which levels are played: the main list (one of its variants, loaded once per process), the
// flag pack being played and its level, and the progress step after a won level.
#include "core/GameContext.h"
#include "core/Singleton.h"
#include "levels/FlagPack.h"
#include "levels/LevelData.h"
#include "levels/Levels.h"

#include <memory>
#include <string_view>

namespace vx {

class LevelService : public Singleton<LevelService> {
 public:
  /// The fallback main list, which the content always holds.
  static constexpr std::string_view DefaultLevelPath = "LevelList";
  static constexpr std::string_view VariantPrefix = "LevelList_";

  /// The pack being played; null while the main levels are played. Kept in the game context's
  /// play state, which GameContext::PlayRequest sets.
  std::shared_ptr<FlagPack>& activeFlagPack() { return GameContext::Current().play.pack; }
  /// 1-based pack level being played (meaningful while a pack is active).
  int& packLevel() { return GameContext::Current().play.packLevel; }

  /// The active pack's list, else the main list ("LevelList_" + the remote variant, falling back
  /// to "LevelList"), loaded on first use and kept. Null only when the content lacks both lists.
  const Levels* GetLevelList();
  /// The main list's hint-tutorial level (loads the main list if needed; -1 without a list).
  int TutorialLevel();
  /// Counts a won level: the next main level, or the next pack level; saves the game data.
  void IncrementLevel();
  /// Sets the level-complete screen's pack progress bar for the active pack.
  void SetShowProgressOnMain();
  void SetFlagPack(std::shared_ptr<FlagPack> pack) { activeFlagPack() = std::move(pack); }
  void SetPackLevel(int level) { packLevel() = level; }

  /// Entry `index` of `list`. Past the end of the list, or when the level asset is missing or
  /// malformed, the player is sent to the home scene and the answer is null.
  static std::shared_ptr<LevelData> GetLevel(const Levels& list, int index);

 private:
  const Levels* LoadMainList();
  std::shared_ptr<Levels> levelList_;
};

}  // namespace vx
