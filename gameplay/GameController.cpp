#include "gameplay/GameController.h"

#include "ads/AdService.h"
#include "ads/InterstitialPacing.h"
#include "core/Counters.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelCompleteState.h"
#include "core/PrefKeys.h"
#include "core/SceneMaster.h"
#include "gameplay/ColorSymbolMarks.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/FlagFactory.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/GameplayServices.h"
#include "gameplay/PaletteController.h"
#include "levels/ColorHex.h"
#include "levels/FlagCatalogue.h"
#include "levels/LevelService.h"
#include "map/MapController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/ParticleSystem.h"
#include "services/AudioManager.h"
#include "services/RemoteConfig.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <map>

namespace vx {

namespace {
constexpr int FirstLevelOfTour2 = GameController::TourLength + 1;

AudioManager& Audio() { return *AudioManager::Instance(); }
}  // namespace

bool GameController::CanShowDailyHint() {
  return GameManager::GameData().CurrentLevel() >= Prefs::GetInt(PrefKey::TutorialLevel, -1) + 1;
}

const char* GameController::Region() {
  if (LevelService::Instance()->activeFlagPack()) return "General";
  return currentLevel() < FirstLevelOfTour2 ? "General" : "Tour2";
}

int GameController::AnalyticsLevel() const {
  // A pack level is reported by its number in the pack, as its completion always was.
  return LevelService::Instance()->activeFlagPack() ? level_ : Context().play.currentLevel;
}

GameCanvas* GameController::Canvas() {
  if (!gameCanvas) UIManager::Instance()->TryGetCanvas(gameCanvas);
  return gameCanvas;
}

PaletteController* GameController::Palette() const {
  return GameManager::Instance()->PaletteController();
}

std::vector<Color> GameController::NeededColors(const LevelData& level) {
  std::vector<Color> colors;
  for (const Color& c : level.colors) {
    const bool needed = std::any_of(level.correctOrder.begin(), level.correctOrder.end(), [&](int k) {
      return k >= 0 && k < static_cast<int>(level.colors.size()) &&
             ColorHex::Same(level.colors[static_cast<std::size_t>(k)], c);
    });
    if (needed) colors.push_back(c);
  }
  return colors;
}

void GameController::ShowLevel(const std::vector<Color>& colors, bool animatePalette) {
  GameCanvas* canvas = Canvas();
  if (canvas) canvas->SetLevelLabel(FlagCatalogue::Current().Name(*levelData));
  if (PaletteController* palette = Palette()) {
    palette->levelColors = levelData->colors;
    palette->Initialize(colors, animatePalette);
  }
  GameObject* host = canvas ? canvas->gameObject() : gameObject();
  ActiveFlag = FlagFactory::Create(*levelData, host);
  ActiveFlag->gameObject()->SetAsFirstSibling();
  if (ColorSymbols::Enabled()) ColorSymbolMarks::Attach(*ActiveFlag, *levelData);
  if (canvas) {
    RectTransform& t = ActiveFlag->transform();
    t.anchoredPosition = canvas->flagPosition;
    const FlagTemplate& tpl = levelData->flagPrefab;
    const float scale = std::min({1.0f, canvas->flagBox.x / std::max(1.0f, tpl.width),
                                  canvas->flagBox.y / std::max(1.0f, tpl.height)});
    t.localScale = {scale, scale, 1};
  }
}

void GameController::Awake() {
  GameplayServices::CheckConnection();
  FixProgression();
  Context().play.currentLevel = GameManager::GameData().CurrentLevel();
  GameManager::Instance()->SetGameController(this);
  InitializeLevel();
  nextLevelAsked_ = GameplayServices::SubscribeLoadNextLevel([this] { Proceed(); });
}

void GameController::OnDestroy() {
  if (GameManager::HasInstance() && GameManager::Instance()->GameController() == this) {
    GameManager::Instance()->SetGameController(nullptr);
  }
  GameManager::SetGameState(GameState::Home);
}

void GameController::FixProgression() {
  GameData& data = GameManager::GameData();
  if (data.CurrentLevel() >= FirstLevelOfTour2 && !Prefs::HasKey(PrefKey::ProgressionFixed)) {
    data.SetCurrentLevel(FirstLevelOfTour2);
    SceneMaster::EnterScene(GameScene::ModeTransition);
    repairing_ = true;
  }
  Prefs::SetInt(PrefKey::ProgressionFixed, 1);
}

std::string GameController::SessionList() {
  const auto& pack = LevelService::Instance()->activeFlagPack();
  return pack ? pack->id : std::string();
}

bool GameController::Playable(std::string& why) const {
  const LevelData& l = *levelData;
  if (l.flagPrefab.dyeAreas.empty()) return (why = "no regions"), false;
  if (l.correctOrder.size() != l.flagPrefab.dyeAreas.size()) {
    why = fmt::format("{} regions but {} correct colours", l.flagPrefab.dyeAreas.size(), l.correctOrder.size());
    return false;
  }
  for (int index : l.correctOrder) {
    if (index < 0 || index >= static_cast<int>(l.colors.size())) {
      why = fmt::format("colour index {} outside its {} colours", index, l.colors.size());
      return false;
    }
  }
  return true;
}

void GameController::InitializeLevel() {
  GameData& data = GameManager::GameData();
  int level = Context().play.currentLevel;
  if (Context().play.currentLevel >= FirstLevelOfTour2) {
    Log::Info("Above");
    level = (Context().play.currentLevel - 1) % TourLength + 1;
  }
  if (data.CurrentFlagScore == 0) {
    const int tour = GameManager::GetTour();
    data.CurrentFlagScore = tour <= 0 ? 5 : (tour == 1 ? 10 : 15);
    Log::Info("Score increase={}", data.CurrentFlagScore);
  }

  LevelService* service = LevelService::Instance();
  const Levels* list = service->GetLevelList();
  const std::shared_ptr<FlagPack> pack = service->activeFlagPack();
  if (pack) {
    level = service->packLevel();
    Log::Info("Flag pack is not null");
  }
  level_ = level;
  preventPlay = true;  // until the level is set up
  if (!list) {
    SceneMaster::EnterScene(GameScene::Home);
    return;
  }
  if (level < 1) {
    Log::Error("[GameController] level number {} cannot be played; going home", level);
    SceneMaster::EnterScene(GameScene::Home);
    return;
  }
  levelData = LevelService::GetLevel(*list, level - 1);
  if (!levelData) return;  // the lookup has sent the player home
  if (std::string why; !Playable(why)) {
    Log::Warning("[GameController] level {} is malformed ({}); going home", levelData->assetName, why);
    levelData.reset();
    SceneMaster::EnterScene(GameScene::Home);
    return;
  }
  currentCountry = levelData->Number();
  if (!pack) {
    const int nextIndex = Context().play.currentLevel < TourLength ? level : Context().play.currentLevel % TourLength;
    auto next = LevelService::GetLevel(*list, nextIndex);
    if (!next) return;
    Log::Info("Next level: {}", next->assetName);
    nextCountry = next->Number();
  } else {
    currentCountry = service->packLevel();
    nextCountry = service->packLevel() + 1;
  }

  // The level is left for the tour transition at once when the progression is repaired: its
  // attempt starts when the transition comes back to it.
  if (!repairing_) GameplayServices::LogLevelStarted(levelData->Name, AnalyticsLevel(), Region());

  // Decoys only in packs and from the second tour on.
  std::vector<Color> colors;
  if (!pack && Context().play.currentLevel <= TourLength) {
    colors = NeededColors(*levelData);
  } else {
    colors = levelData->colors;
  }

  ShowLevel(colors, !Context().play.quickStart);
  Context().play.quickStart = true;
  Log::Info("Set first time to True");
  preventPlay = false;

  if (data.CompareSession(level, SessionList())) {
    const std::vector<int> hints = data.Session->hints;
    for (int hint : hints) HintImmediate(hint);
  } else {
    data.CreateNewSession(level, SessionList());
  }
  GameManager::SetGameState(GameState::Playing);
}

void GameController::Hint() {
  if (preventPlay || !levelData || !ActiveFlag) return;
  const std::vector<bool> filled = ActiveFlag->areaDyed();
  const std::vector<int>& order = levelData->correctOrder;
  const int max = *std::max_element(order.begin(), order.end());

  // Regions still owed per colour position: the distinct correct indices in ascending order.
  std::map<int, int> byValue;
  for (int v : order) ++byValue[v];
  std::vector<int> remaining;
  for (const auto& [value, count] : byValue) remaining.push_back(count);
  for (std::size_t i = 0; i < filled.size() && i < order.size(); ++i) {
    if (!filled[i]) continue;
    Log::Info("{}", order[i]);
    const auto group = static_cast<std::size_t>(order[i]);
    if (group < remaining.size() && remaining[group] > 0) --remaining[group];
  }
  auto done = [&](int index) {
    return index >= 0 && index < static_cast<int>(remaining.size()) && remaining[static_cast<std::size_t>(index)] == 0;
  };
  int index = Random::Range(0, max + 1);
  for (int redraw = 0; redraw < HintRedrawLimit && done(index); ++redraw) index = Random::Range(0, max + 1);
  if (done(index)) Log::Warning("Safety broken!");

  GameData& data = GameManager::GameData();
  if (!data.CompareSession(level_, SessionList())) data.CreateNewSession(level_, SessionList());
  data.Session->hints.push_back(index);

  const std::string hex = ColorHex::Format(levelData->colors[static_cast<std::size_t>(index)]);
  PaletteController* palette = Palette();
  if (palette) palette->UpdateSelectedColor(hex);
  // The flag is judged at the paint that fills its last empty region: the regions of this colour
  // already painted, wrong ones among them, are put right first and the empty ones filled last,
  // so that judgement comes after the hint's last paint and a hint never loses the level.
  for (const bool paintedPass : {true, false}) {
    for (std::size_t i = 0; i < order.size() && i < ActiveFlag->dyeAreas.size() && i < filled.size(); ++i) {
      if (order[i] == index && filled[i] == paintedPass) ActiveFlag->dyeAreas[i]->Fill(true);
    }
  }
  if (palette) palette->DropColor(hex);
  Audio().PlayAudio(AudioManager::Sound::Hint, 1);
  DataManager::Save();
}

void GameController::HintImmediate(int hint) {
  if (!levelData || !ActiveFlag || hint < 0 || hint >= static_cast<int>(levelData->colors.size())) {
    Log::Warning("[GameController] recorded hint {} does not fit this level; skipped", hint);
    return;
  }
  const std::string hex = ColorHex::Format(levelData->colors[static_cast<std::size_t>(hint)]);
  PaletteController* palette = Palette();
  if (palette) palette->UpdateSelectedColor(hex);
  const std::vector<int>& order = levelData->correctOrder;
  for (std::size_t i = 0; i < order.size() && i < ActiveFlag->dyeAreas.size(); ++i) {
    if (order[i] != hint) continue;
    ActiveFlag->dyeAreas[i]->wasHinted = true;
    ActiveFlag->dyeAreas[i]->Fill(true);
  }
  if (palette) palette->DropColor(hex);
}

void GameController::IncrementLevel() {
  LevelService* service = LevelService::Instance();
  const std::string name = levelData ? levelData->Name : std::string();
  if (const auto& pack = service->activeFlagPack()) {
    GameplayServices::LogLevelCompleted(pack->analyticsProgressPrefix, "", AnalyticsLevel(), "General");
  } else if (Context().play.currentLevel < FirstLevelOfTour2) {
    GameplayServices::LogLevelCompleted("", name, Context().play.currentLevel, "General");
    GameplayServices::AttributionLevelComplete(Context().play.currentLevel);
  } else {
    GameplayServices::LogLevelCompleted("", name, Context().play.currentLevel, "Tour2");
  }
  Context().play.currentLevel = Counters::NextLevel(Context().play.currentLevel);
  // The level's coins, and its points with the leaderboard on, go into the same save as the
  // level's advance: a stop before the level-complete screen pays them at the next start.
  GameData& data = GameManager::GameData();
  LevelReward reward{RemoteConfig::CoinLevelComplete(), 0};
  if (RemoteConfig::Leaderboard()) {
    reward.score = data.CurrentFlagScore;
    data.CurrentFlagScore = 0;
  }
  data.AddPendingReward(reward);
  service->IncrementLevel();
}

void GameController::NextLevel() {
  Audio().PlayAudio(AudioManager::Sound::Win, 1);
  Audio().Vibrate(VibrationType::Medium);
  GameCanvas* canvas = Canvas();
  if (canvas) canvas->ShowLevelComplete();
  isWon_ = true;
  if (confetti) {
    confetti->SetActive(true);
    std::vector<ParticleSystem*> systems;
    confetti->GetComponentsInChildren(systems, true);
    for (ParticleSystem* ps : systems) ps->Play();
  }
  float delay = WinDelay;
  if (RemoteConfig::Leaderboard()) {
    // The points recorded with the win move into the score; they reach the file with the
    // level-complete screen's save, which clears what is left pending.
    GameData& data = GameManager::GameData();
    const int increase = data.PendingReward ? data.PendingReward->score : 0;
    data.Score = Counters::Add(data.Score, increase);
    if (data.PendingReward) data.PendingReward->score = 0;
    if (canvas) canvas->AnimateScoreIncrease(increase);
    data.CurrentFlagScore = 0;
    GameplayServices::ReportScore(data.Score);
    delay = WinDelayWithScore;
  }
  Context().levelComplete.CurrentLevel += 1;
  Invoke("CallOpenLevelCompleteScreen", delay, [this] { CallOpenLevelCompleteScreen(); });
}

void GameController::CallOpenLevelCompleteScreen() {
  if (GameplayServices::OpenLevelCompleteScreen(RemoteConfig::CoinLevelComplete())) return;
  Log::Info("[GameController] no level-complete screen listens; moving on");
  Proceed();
}

void GameController::GameOver() {
  Audio().PlayAudio(AudioManager::Sound::Lose, 1);
  Audio().Vibrate(VibrationType::Medium);
  GameplayServices::LogLevelFailed(levelData ? levelData->Name : std::string(), AnalyticsLevel(), Region());
  GameManager::GameData().DecrementFlagScore();
  if (GameCanvas* canvas = Canvas()) canvas->ShowGameOver();
  Invoke("Proceed", ReplayDelay, [this] { Proceed(); });
}

void GameController::Proceed() {
  if (proceeded_) return;
  proceeded_ = true;
  Context().play.keptPaint.reset();
  Context().play.followsWin = isWon_;
  const std::shared_ptr<FlagPack> pack = LevelService::Instance()->activeFlagPack();
  AdService* ads = AdService::Instance();
  std::function<void()> next;
  if (isWon_) {
    GameData& data = GameManager::GameData();
    if (data.Session) data.Session->hints.clear();
    const NextScene choice = ChooseNextScene(pack);
    const int current = currentCountry, target = nextCountry;
    next = [game = &Context(), choice, current, target] {
      if (choice.clearPack) LevelService::Instance()->activeFlagPack().reset();
      if (choice.setMap) {
        game->map.CurrentCountry = current;
        game->map.TargetCountry = target;
        game->map.browse = false;
      }
      if (choice.scene == GameScene::Main) {
        game->PlayRequest({});
      } else {
        SceneMaster::EnterScene(choice.scene);
      }
      if (!choice.params.empty()) SceneMaster::SetSceneParams(choice.params);
      DataManager::Save();
    };
  } else {
    next = [game = &Context()] { game->PlayRequest({}); };
  }
  if (ads) {
    InterstitialPacing::LeaveLevel(*ads, isWon_, Context().play.currentLevel, std::move(next));
    return;
  }
  // Without an ad service there is nothing to pace.
  if (isWon_) Log::Info("Grace: {}", RemoteConfig::IntGraceLevel());
  next();
}

GameController::NextScene GameController::ChooseNextScene(const std::shared_ptr<FlagPack>& pack) const {
  NextScene out;
  const int n = Context().play.currentLevel;
  const bool noMap = levelData && levelData->noMapTransition;
  const auto& skins = GameManager::GameData().UnlockedSkins;
  const auto owned = [&skins](int skin) { return std::find(skins.begin(), skins.end(), skin) != skins.end(); };
  if (pack && pack->IsOnLastLevel(LevelService::Instance()->packLevel() - 1)) {
    out.clearPack = true;
    if (pack->skinReward == -1 || owned(pack->skinReward)) {
      out.scene = GameScene::Home;
    } else {
      out.scene = GameScene::SkinUnlock;
      out.params = {std::to_string(pack->skinReward + 1), "home"};
    }
    return out;
  }
  // The milestones follow the main list's wins only: a pack win goes on in its pack. The level
  // counter also counts pack wins, so a pack's level would otherwise meet them. No offer is made
  // for a skin the player owns already (after a reset, or one a pack gave).
  if (!pack && n <= 200 && n % 10 == 0 && !owned(n / 10)) {
    out.scene = GameScene::SkinUnlock;
    out.params = {std::to_string(n / 10 + 1)};
    if (!noMap) {
      out.setMap = true;
      out.params.push_back("map");
    }
  } else if (!pack && n == FirstLevelOfTour2) {
    out.scene = GameScene::ModeTransition;
  } else if (noMap) {
    out.scene = GameScene::Main;
  } else {
    out.scene = GameScene::Map;
    out.setMap = true;
  }
  return out;
}

void GameController::SkipLevel() {
  AdService* ads = AdService::Instance();
  if (!ads || !ads->IsRewardedVideoAvailable()) return;
  Handle<GameController> self(this);
  ads->ShowRewardedAd([self](bool earned) {
    if (earned && self && self->ActiveFlag) self->ActiveFlag->DyeAll();
  });
}

}  // namespace vx
