#include "gameplay/GameCanvas.h"

#include "ads/AdService.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SceneMaster.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/GameController.h"
#include "gameplay/GameplayServices.h"
#include "gameplay/HowToPlayGuide.h"
#include "gameplay/PaletteController.h"
#include "gameplay/TutorialController.h"
#include "levels/ColorHex.h"
#include "levels/LevelData.h"
#include "levels/LevelService.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "rewards/ParticleAttractionSystem.h"
#include "rewards/TrophyFlag.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"
#include "services/RemoteConfig.h"
#include "services/ReviewService.h"
#include "ui/NoConnectionModal.h"

#include <charconv>

namespace vx {

namespace {
constexpr float kBackdropAlpha = 0.85f;

TweenHandle FadeGroup(CanvasGroup* group, float to, float seconds) {
  return Tween::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
                          seconds);
}

TweenHandle FadeGraphic(Graphic* g, float to, float seconds) {
  return Tween::ToAlpha(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, seconds);
}
}  // namespace

GameController* GameCanvas::Controller() {
  return GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
}

void GameCanvas::Awake() {
  CanvasController::Awake();
  ToggleHintButton(true, !Context().play.quickStart);
  if (levelNumberLabel) {
    const auto& pack = LevelService::Instance()->activeFlagPack();
    levelNumberLabel->text = pack ? fmt::format("{} {}", pack->title, LevelService::Instance()->packLevel())
                                  : fmt::format("LEVEL {}", GameManager::GameData().CurrentLevel());
  }
  if (Context().play.quickStart) {
    QuickStart();
  } else {
    FullIntro();
  }
  GameplayServices::SetConnectionListener([this](bool connected) { ShowConnectionModal(connected); });
  if (!GameplayServices::IsConnected()) ShowConnectionModal(false);
  if (settingsButton) settingsButton->SetActive(true);
  if (scoreField) scoreField->SetActive(RemoteConfig::Leaderboard());
  if (leaderboardButton) leaderboardButton->SetActive(RemoteConfig::Leaderboard());
  if (scoreLabel) scoreLabel->text = std::to_string(GameManager::GameData().Score);
  if (AdService* ads = AdService::Instance()) ads->ShowBanner();
  UpdateView();
  if (howToPlay && HowToPlayGuide::ShouldShow()) howToPlay->gameObject()->SetActive(true);
}

void GameCanvas::OnDestroy() {
  CanvasController::OnDestroy();
  GameplayServices::SetConnectionListener({});
}

void GameCanvas::QuickStart() {
  Log::Info("Not first time");
  if (animator) {
    animator->speed = 10000;
    animator->SetTrigger("Play");
  }
  if (levelNameGroup) levelNameGroup->alpha = 1;
  if (levelNumberLabel) levelNumberLabel->text.clear();
  if (backdrop) {
    backdrop->SetAlpha(0);
    backdrop->raycastTarget = false;
  }
  if (ReviewService::Instance()->ShouldAsk(GameManager::GameData().CurrentLevel(), Context().play.followsWin)) {
    ShowRatingModal();
  }
  TryShowTutorial();
}

void GameCanvas::FullIntro() {
  if (levelNameGroup) levelNameGroup->alpha = 0;
  if (settingsButton) settingsButton->SetAsLastSibling();
  if (topSection) topSection->SetAsLastSibling();
  if (backdrop) backdrop->gameObject()->SetAsLastSibling();
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::Intro, 1);

  if (levelNameGroup) {
    GameObject* group = levelNameGroup->gameObject();
    const Vec2 place = group->transform().anchoredPosition;
    FadeGroup(levelNameGroup, 1, 0.75f);
    group->transform().localScale = {0, 0, 0};
    // From the middle of the screen, wherever the layout anchored the group.
    const float middle = (0.5f - group->transform().anchorMin.y) * RectTransformUtility::Size(group->parent()).y;
    group->transform().anchoredPosition = {place.x, middle};
    Tween::DOScale(group, 1.2f, 0.5f).SetEase(Ease::OutBack);
    Tween::DOAnchorPos(group, place, 0.5f).SetEase(Ease::InOutSine).SetDelay(1.0f);
    Tween::To<float>(group, [group] { return group->transform().localScale.x; },
                     [group](float s) { group->transform().localScale = {s, s, s}; }, 1.0f, 1.0f)
        .SetEase(Ease::InOutBack)
        .SetDelay(1.0f);
  }
  if (levelNumberLabel) FadeGraphic(levelNumberLabel, 0, 0.4f).SetEase(Ease::InOutSine).SetDelay(1.5f);
  if (backdrop) {
    backdrop->SetAlpha(kBackdropAlpha);
    backdrop->raycastTarget = true;
    FadeGraphic(backdrop, 0, 1.0f).SetDelay(1.5f);
  }
  if (topSection) {
    const Vec2 place = topSection->transform().anchoredPosition;
    topSection->transform().anchoredPosition = {place.x, place.y + 200};
    Tween::DOAnchorPos(topSection, place, 0.5f).SetEase(Ease::OutBack).SetDelay(1.5f);
  }
  Tween::DelayedCall(
      this, 1.0f,
      [this] {
        if (animator) animator->SetTrigger("Play");
        if (backdrop) backdrop->raycastTarget = false;
      },
      true);
}

void GameCanvas::SetLevelLabel(const std::string& levelName) {
  if (levelLabel) levelLabel->text = levelName;
}

void GameCanvas::UpdateView() {
  const int hints = GameManager::GameData().Hints;
  if (hints <= 0) {
    if (hintAdIcon) hintAdIcon->SetActive(true);
    return;
  }
  if (hintLabel) hintLabel->text = std::to_string(hints);
  if (hintAdIcon) hintAdIcon->SetActive(false);
}

void GameCanvas::ToggleHintButton(bool value, bool transition) {
  for (GameObject* button : {hintButton, skipButton}) {
    if (!button) continue;
    button->SetActive(value);
    if (value && transition) {
      button->transform().localScale = {0, 0, 0};
      Tween::DOScale(button, 1, 0.3f).SetEase(Ease::OutBack);
    }
  }
}

void GameCanvas::Play() {
  if (Context().play.quickStart) {
    TryShowTutorial();
    return;
  }
  Context().play.quickStart = true;
  if (GameManager::Instance()->PaletteController()) GameManager::Instance()->PaletteController()->Show();
  if (levelNameGroup) {
    GameObject* group = levelNameGroup->gameObject();
    const Vec2 place = group->transform().anchoredPosition;
    FadeGroup(levelNameGroup, 1, 0.3f).SetDelay(0.7f);
    group->transform().anchoredPosition = {place.x, place.y + 50};
    Tween::DOAnchorPos(group, place, 0.3f).SetEase(Ease::OutBack).SetDelay(0.7f);
  }
  Tween::DelayedCall(this, 0.9f, [this] { TryShowTutorial(); }, true);
}

void GameCanvas::TryShowTutorial() {
  const int level = LevelService::Instance()->TutorialLevel();
  if (level == -1 || level != GameManager::GameData().CurrentLevel() || Prefs::HasKey(PrefKey::HintUsed)) return;
  if (tutorialController) tutorialController->gameObject()->SetActive(true);
}

void GameCanvas::Hint() {
  GameController* controller = Controller();
  if (!controller || controller->preventPlay) return;
  GameData& data = GameManager::GameData();
  if (data.Hints <= 0) {
    if (AdService* ads = AdService::Instance()) {
      Handle<GameController> target(controller);
      ads->ShowRewardedAd([target](bool earned) {
        if (!earned) return;
        GameplayServices::LogAdEvent(AnalyticsEvents::RwWatchedHint);
        if (GameController* c = target.Get()) c->Hint();
      });
    }
  } else {
    controller->Hint();
    data.ConsumeHint();
  }
  if (!Prefs::HasKey(PrefKey::HintUsed)) Prefs::SetInt(PrefKey::HintUsed, 1);
  UpdateView();
}

bool GameCanvas::NavigationBlocked() const {
  const GameController* controller = Controller();
  return GameManager::GameState() == GameState::Finished || (controller && controller->preventPlay);
}

void GameCanvas::Back() {
  if (NavigationBlocked()) return;
  if (onLeave) onLeave();
  AudioManager::Instance()->PlayBackButton();
  SceneMaster::EnterScene(GameScene::Home);
}

void GameCanvas::OpenLeaderboard() {
  if (NavigationBlocked() || !RemoteConfig::Leaderboard()) return;
  // Signing in first opens the screen in the same tap flow; a failed sign-in says so.
  GameplayServices::SocialSignInThen([] {
    GameplayServices::LogCustomEvent(AnalyticsEvents::LeaderboardClick);
    SceneMaster::EnterScene(GameScene::Leaderboard);
  });
}

void GameCanvas::OpenSkins() {
  if (NavigationBlocked()) return;
  SceneMaster::EnterScene(GameScene::Skins);
}

void GameCanvas::Skip() {
  if (NavigationBlocked()) return;
  if (GameController* controller = Controller()) controller->SkipLevel();
}

void GameCanvas::ShowPanel(GameObject* panel) {
  if (animator) animator->SetTrigger("Finish");
  // A judged flag has nothing left to skip, and the panel's ribbon spans the button's row.
  if (skipButton) skipButton->SetActive(false);
  if (!panel) return;
  panel->SetAsLastSibling();
  panel->SetActive(true);
  panel->transform().localScale = {0, 0, 0};
  Tween::DOScale(panel, 1, PanelPopSeconds).SetEase(Ease::OutBack);
}

void GameCanvas::ShowGameOver() {
  ShowPanel(gameOver);
  // A loss teaches: the right flag beside the player's, and the player's wrong regions blink.
  const GameController* controller = Controller();
  if (!controller || !controller->levelData) return;
  if (rightFlag) rightFlag->Show(*controller->levelData);
  if (!controller->ActiveFlag) return;
  const LevelData& level = *controller->levelData;
  const auto& areas = controller->ActiveFlag->dyeAreas;
  for (std::size_t i = 0; i < areas.size() && i < level.correctOrder.size(); ++i) {
    const auto colour = static_cast<std::size_t>(level.correctOrder[i]);
    if (colour >= level.colors.size() || ColorHex::Same(areas[i]->Color(), level.colors[colour])) continue;
    if (Image* paint = areas[i]->fillArea) {
      DOFade(paint, WrongBlinkAlpha, WrongBlinkSeconds).SetEase(Ease::InOutSine).SetLoops(WrongBlinks * 2, LoopType::Yoyo);
    }
  }
}

void GameCanvas::ShowLevelComplete() { ShowPanel(levelComplete); }

void GameCanvas::AnimateScoreIncrease(int increase) {
  const std::string& text = scoreLabel ? scoreLabel->text : std::string();
  int shown = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), shown);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    Log::Info("Return");
    return;
  }
  shownScore_ = shown;
  if (!trophyAttraction) return;
  Tween::DelayedCall(
      this, 0.5f,
      [this, increase] {
        if (!trophyAttraction) return;
        trophyArrivals_ = trophyAttraction->EmitParticle(increase, 0.075f, [this] {
          ++shownScore_;
          AudioManager::Instance()->PlayAudio(AudioManager::Sound::Point, 1);
          AudioManager::Instance()->Vibrate(VibrationType::Light);
          if (scoreLabel) scoreLabel->text = std::to_string(shownScore_);
        });
      },
      true);
}

void GameCanvas::ShowConnectionModal(bool isConnected) {
  if (!noConnectionModal) return;
  if (isConnected) {
    if (!noConnectionModal->IsActive()) return;
    if (auto* modal = dynamic_cast<NoConnectionModal*>(noConnectionModal)) {
      modal->OnConnected();
    } else {
      noConnectionModal->Hide();
    }
  } else if (!noConnectionModal->IsActive()) {
    noConnectionModal->Show();
  }
}

void GameCanvas::ShowRatingModal() {
  if (!ratingModal) return;
  ratingModal->Show();
  ReviewService::Instance()->NoteAsked();
}

}  // namespace vx
