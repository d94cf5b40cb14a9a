#include "levels/LevelService.h"

#include "core/Counters.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelCompleteState.h"
#include "core/PrefKeys.h"
#include "core/SceneMaster.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "services/RemoteConfig.h"

#include <string>

namespace vx {

const Levels* LevelService::GetLevelList() {
  if (activeFlagPack()) return &activeFlagPack()->levels;
  if (levelList_) return levelList_.get();
  return LoadMainList();
}

const Levels* LevelService::LoadMainList() {
  const std::string name = std::string(VariantPrefix) + RemoteConfig::LevelsPath();
  Log::Info("Levels path: {}", name);
  std::shared_ptr<Levels> list;
  if (ResourceStore::Instance().Exists(name + ".json")) list = Levels::Load(name);
  if (!list) list = Levels::Load(DefaultLevelPath);
  if (!list) {
    Log::Error("[LevelService] neither {} nor {} can be loaded; no level can be played", name,
               DefaultLevelPath);
    return nullptr;
  }
  // The tutorial preference: -1 for a list without it; the list's level only on first sight, so
  // a finished tutorial (-1) stays finished.
  if (!list->hintTutorial) {
    Prefs::SetInt(PrefKey::TutorialLevel, -1);
  } else if (!Prefs::HasKey(PrefKey::TutorialLevel)) {
    Prefs::SetInt(PrefKey::TutorialLevel, list->hintTutorialLevel);
  }
  levelList_ = std::move(list);
  return levelList_.get();
}

int LevelService::TutorialLevel() {
  if (!levelList_ && !LoadMainList()) return -1;
  return levelList_->hintTutorialLevel;
}

void LevelService::IncrementLevel() {
  GameData& data = GameManager::GameData();
  if (!activeFlagPack()) {
    data.SetCurrentLevel(Counters::NextLevel(data.CurrentLevel()));
  } else {
    packLevel() = Counters::NextLevel(packLevel());
    data.FlagPackLevels[activeFlagPack()->id] = packLevel();
  }
  DataManager::Save();
}

void LevelService::SetShowProgressOnMain() {
  LevelCompleteState& bar = GameContext::Current().levelComplete;
  if (!activeFlagPack() || !activeFlagPack()->canShowProgressInMain) {
    bar.CanShowProgressBar = false;
    return;
  }
  const auto& levels = GameManager::GameData().FlagPackLevels;
  const auto it = levels.find(activeFlagPack()->id);
  bar.CanShowProgressBar = true;
  bar.CurrentLevel = (it == levels.end() ? 1 : it->second) - 1;
  bar.MaxLevel = static_cast<int>(activeFlagPack()->levels.list.size());
}

std::shared_ptr<LevelData> LevelService::GetLevel(const Levels& list, int index) {
  Log::Info("GetLevel: {}", index);
  if (index < 0) {
    Log::Error("[LevelService] GetLevel with a negative index {}", index);
    return nullptr;
  }
  if (index >= static_cast<int>(list.list.size())) {
    Log::Warning("[LevelService] level index {} is past the end of a list of {}; going home", index,
                 list.list.size());
    SceneMaster::EnterScene(GameScene::Home);
    return nullptr;
  }
  const std::string name = list.AssetName(index);
  auto level = ResourceStore::Instance().Load<LevelData>(name);
  if (!level) {
    // LevelData has logged what is wrong with the file.
    Log::Warning("[LevelService] level {} cannot be played; going home", name);
    SceneMaster::EnterScene(GameScene::Home);
  }
  return level;
}

}  // namespace vx
