#include "rewards/HomeCoinsComponent.h"

#include "core/GameManager.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"

namespace vx {

void HomeCoinsComponent::Refresh() {
  if (counterText) counterText->text = FormatN0(GameManager::GameData().Coins);
}

}  // namespace vx
