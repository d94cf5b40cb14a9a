#pragma once
// The save file: the game record as one compact JSON file, <data folder>/data/flag.json.
// Saves are durable (temporary file, flush, rename, previous file kept as flag.json.bak); an
// unreadable file is moved aside and reported, its backup tried, and only then a new record made.
#include "core/GameData.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class DataManager {
 public:
  static constexpr std::string_view fileDir = "data";
  static constexpr std::string_view fileName = "flag.json";
  /// Bounds for reading; a real file is a few kilobytes and three levels deep.
  static constexpr std::size_t MaxFileBytes = 4u << 20;
  static constexpr int MaxDepth = 32;

  /// The persistent data folder; the save file lives in its "data" sub-folder.
  static void SetDataFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& DataFolder();
  static std::filesystem::path FilePath();

  /// Reads the record; a missing file gives a new record, which is written at once. A file with
  /// wrong-typed keys is kept as flag.json.corrupt-<time>, those keys are taken from the backup
  /// where it has them, and the result is written back at once without touching the backup. A
  /// file that starts with a byte-order mark is written back without it.
  static GameData Load();
  /// Writes `data` durably; false when it could not be written (logged, the old file intact).
  static bool Save(const GameData& data);
  /// Saves the record of the installed game context (the game manager's).
  static void Save();

  /// The file's text for `data`: the 18 keys in order, compact.
  static std::string Serialize(const GameData& data);
  /// Reads a save file's text into `out`. False, with the reason and `out` untouched, when the text
  /// is not a JSON object within the bounds; single wrong-typed keys keep their default (or what
  /// was readable of a list) and are logged as warnings and listed in `badKeys` (when given).
  static bool Parse(std::string_view text, GameData& out, std::string* error,
                    std::vector<std::string>* badKeys = nullptr);

 private:
  static void Repair(GameData& record, std::string_view text, const std::vector<std::string>& badKeys);
};

}  // namespace vx
