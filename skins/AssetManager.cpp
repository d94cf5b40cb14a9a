#include "skins/AssetManager.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "skins/SkinData.h"

namespace vx {

std::shared_ptr<SkinData> AssetManager::GetSkin() {
  const int number = GameManager::GameData().SelectedSkin + 1;
  if (!skinData || number != lastSkin) {
    skinData = LoadSkin(number);
    lastSkin = number;
  }
  return skinData;
}

std::shared_ptr<SkinData> AssetManager::LoadSkin(int number) {
  // The store shares a skin while it is held; GetSkin holds the selected one.
  auto skin = ResourceStore::Instance().Load<SkinData>(SkinData::AssetName(number));
  if (!skin) Log::Warning("[AssetManager] no skin asset {}", SkinData::AssetName(number));
  return skin;
}

}  // namespace vx
