#pragma once
// A level list: level asset names in play order and the folder that holds them.
#include "levels/JsonReader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct Levels {
  bool hintTutorial = false;
  int hintTutorialLevel = 0;
  std::vector<std::string> list;  ///< entry i is level i + 1
  std::string folderPath = "Levels";

  /// Loads "<name>.json" ("LevelList", "LevelList_default", ...); null and one log line when
  /// it is missing or malformed.
  static std::shared_ptr<Levels> Load(std::string_view name);
  static std::shared_ptr<Levels> LoadResource(std::string_view name) { return Load(name); }
  /// Reads the list `name` from its text, as Load does once it has read the file.
  static std::shared_ptr<Levels> Parse(std::string_view name, std::string_view text);
  /// Reads a list embedded in another asset (a flag pack); false with `r` holding the problem.
  static bool Read(const JsonReader::Json& obj, JsonReader& r, Levels& out);

  /// Position of the first entry equal to `levelName`, -1 when none.
  int GetIndex(std::string_view levelName) const;
  /// folderPath + "/" + list[index]; empty when `index` is outside the list.
  std::string AssetName(int index) const;
};

}  // namespace vx
