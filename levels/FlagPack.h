#pragma once
// A themed flag pack: its own level list, pictures, map, price key and rewards.
// Pack files are the ".json" files directly inside the folder "FlagPacks".
#include "levels/Levels.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct FlagPack {
  static constexpr std::string_view Folder = "FlagPacks";

  std::string id;
  std::string title;
  int sortOrder = 0;         ///< display order on the explore screen, ascending
  std::string promoSprite;   ///< image asset names (no extension)
  std::string homeBgSprite;
  std::string thumbnail;
  std::string flagSprite;
  Levels levels;
  int targetMap = 0;
  int skinReward = -1;
  int hintReward = 0;
  std::string coinId;
  bool canShowProgressInMain = false;  ///< read from the content key "canShowProgresInMain"
  std::string analyticsProgressPrefix;

  /// Loads "<name>.json" (e.g. "FlagPacks/us"); null and one log line when missing or malformed.
  static std::shared_ptr<FlagPack> Load(std::string_view name);
  /// Reads the asset `name` from its text, as Load does once it has read the file.
  static std::shared_ptr<FlagPack> Parse(std::string_view name, std::string_view text);
  static std::shared_ptr<FlagPack> LoadResource(std::string_view name) { return Load(name); }
  /// Every pack of the folder that loads, by sortOrder then id.
  static std::vector<std::shared_ptr<FlagPack>> LoadAll();

  bool IsOnLastLevel(int level) const { return level == static_cast<int>(levels.list.size()); }
};

}  // namespace vx
