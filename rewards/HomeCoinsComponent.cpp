#include "rewards/HomeCoinsComponent.h"

#include "core/GameManager.h"
#include "map/FlagPackItemLocked.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"

namespace vx {

void HomeCoinsComponent::Refresh() {
  if (counterText) counterText->text = FormatN0(GameManager::GameData().Coins);
}

void HomeCoinsComponent::Awake() {
  // A pack bought on the explore page spends coins this counter does not see go.
  packBought_ = FlagPackItemLocked::UnlockWithCoins().Subscribe([this] { Refresh(); });
}

}  // namespace vx
