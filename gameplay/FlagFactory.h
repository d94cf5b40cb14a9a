#pragma once
// Builds a level's flag from its template: a rectangle of the flag's size holding one paint-mask
// region per template entry (in order) and the outline over them. The outline's dark lines and
// its details are drawn as two layers, so that the flag can drop its lines when it is done and
// keep its emblems.
#include <string>

namespace vx {

class FlagController;
class GameObject;
struct LevelData;

class FlagFactory {
 public:
  FlagFactory() = delete;

  /// The flag under `parent`, centred on its anchor. Missing pictures are logged and leave a
  /// region untextured; the flag is still playable.
  static FlagController* Create(const LevelData& level, GameObject* parent);

  /// Drops the pictures kept for the last level built.
  static void ClearCache();
};

}  // namespace vx
