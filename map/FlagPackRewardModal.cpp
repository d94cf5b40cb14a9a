#include "map/FlagPackRewardModal.h"

#include "core/Counters.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "levels/FlagCatalogue.h"
#include "levels/FlagPack.h"
#include "platform/log/Log.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

namespace vx {

bool FlagPackRewardModal::Claimed(const FlagPack& p) {
  const auto& claimed = GameManager::GameData().FlagPackRewardClaimed;
  auto it = claimed.find(p.id);
  return it != claimed.end() && it->second;
}

void FlagPackRewardModal::PrepareAndShow(std::shared_ptr<FlagPack> finished) {
  pack = std::move(finished);
  if (!pack) return;
  if (titleLabel) {
    titleLabel->text = fmt::format("You painted every flag<br>of {}!", FlagCatalogue::Current().PackTitle(*pack));
  }
  if (hintsLabel) hintsLabel->text = fmt::format("+{} HINTS", pack->hintReward);
  if (confetti) {
    confetti->SetActive(true);
    std::vector<ParticleSystem*> systems;
    confetti->GetComponentsInChildren(systems, true);
    for (ParticleSystem* ps : systems) ps->Play();
  }
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::GiftOld);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  Show();
}

void FlagPackRewardModal::Claim() {
  if (!pack) return;
  if (Claimed(*pack)) {
    // A second tap while the dialog slides out.
    Log::Info("[Explore] reward of '{}' already claimed", pack->id);
    Hide();
    return;
  }
  GameData& data = GameManager::GameData();
  const int oldTotal = data.Hints;
  data.Hints = Counters::Add(data.Hints, pack->hintReward);
  data.FlagPackRewardClaimed[pack->id] = true;
  DataManager::Save();
  auto shown = std::make_shared<int>(oldTotal);
  Text* counter = hintCounter;
  auto onLanding = [shown, counter] {
    AudioManager::Instance()->PlayAudio(AudioManager::Sound::Pop);
    AudioManager::Instance()->Vibrate(VibrationType::Selection);
    ++*shown;
    if (counter) counter->text = FormatN0(*shown);
  };
  if (spawnHints) {
    spawnHints(pack->hintReward, HintInterval, onLanding);
  } else {
    // No flight on this screen: the landings keep their rhythm on a timer.
    for (int i = 0; i < pack->hintReward; ++i) Tween::DelayedCall(nullptr, HintInterval * (i + 1), onLanding);
  }
  Hide();
}

}  // namespace vx
