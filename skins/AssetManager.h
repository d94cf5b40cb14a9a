#pragma once
// Game-wide holder of the skin assets.
#include "core/Singleton.h"
#include "platform/storage/ResourceStore.h"

#include <memory>

namespace vx {

struct SkinData;

class AssetManager : public Singleton<AssetManager> {
 public:
  /// The selected skin's data, kept until the selection changes.
  std::shared_ptr<SkinData> skinData;
  /// Asset number of `skinData`; 0 while nothing is cached.
  int lastSkin = 0;

  /// The selected skin (asset number SelectedSkin + 1); null and a log line when it is missing.
  std::shared_ptr<SkinData> GetSkin();
  /// Skin asset `number` (index + 1), not remembered as the selected one.
  std::shared_ptr<SkinData> LoadSkin(int number);
};

}  // namespace vx
