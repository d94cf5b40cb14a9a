#include "map/FlagPackUnlockModal.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "levels/FlagPack.h"
#include "platform/core/GameObject.h"
#include "services/AudioManager.h"

#include <algorithm>

namespace vx {

void FlagPackUnlockModal::PrepareAndShowWithCoin(std::shared_ptr<FlagPack> unlocked) {
  pack = std::move(unlocked);
  if (!pack) return;
  if (confettiObj) confettiObj->SetActive(true);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  auto& owned = GameManager::GameData().OwnedPacks;
  if (std::find(owned.begin(), owned.end(), pack->id) == owned.end()) owned.push_back(pack->id);
  DataManager::Save();
  if (rebuild) rebuild();
  Hide();
}

}  // namespace vx
