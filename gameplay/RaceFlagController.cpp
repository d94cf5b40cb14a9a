#include "gameplay/RaceFlagController.h"

#include "core/GameManager.h"
#include "gameplay/ColorButton.h"
#include "gameplay/FlagController.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/PaletteController.h"
#include "levels/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "social/RaceSession.h"


namespace vx {

void RaceFlagController::Awake() {
  keptProgress_ = SessionProgress();
  keptProgressLevel_ = SessionProgressLevel();
  GameManager::Instance()->SetGameController(this);
  GameManager::SetGameState(GameState::Home);
  preventPlay = true;  // until the first flag is set up
}

void RaceFlagController::OnDestroy() {
  GameController::OnDestroy();
  SessionProgress() = keptProgress_;
  SessionProgressLevel() = keptProgressLevel_;
}

void RaceFlagController::PlayFlag(std::shared_ptr<LevelData> level) {
  if (!level) return;
  if (ActiveFlag) {
    GameObject::Destroy(ActiveFlag->gameObject());
    ActiveFlag = nullptr;
  }
  levelData = std::move(level);
  isWon_ = false;
  // No paint of another visit belongs to a race flag.
  SessionProgressLevel().clear();

  GameCanvas* canvas = Canvas();
  if (canvas) {
    for (GameObject* panel : {canvas->levelComplete, canvas->gameOver}) {
      if (panel) panel->SetActive(false);
    }
  }
  if (confetti) confetti->SetActive(false);

  if (PaletteController* palette = Palette()) {
    for (ColorButton* old : palette->colorButtons) GameObject::Destroy(old->gameObject());
    palette->colorButtons.clear();
  }
  ShowLevel(NeededColors(*levelData), true);
  if (canvas && canvas->animator) canvas->animator->SetTrigger("Play");
  Log::Info("[Race] painting {}", levelData->assetName);
  preventPlay = false;
  GameManager::SetGameState(GameState::Playing);
}

void RaceFlagController::StopPainting() {
  preventPlay = true;
  GameManager::SetGameState(GameState::Finished);
}

void RaceFlagController::ShowResult(int score) {
  GameCanvas* canvas = Canvas();
  if (!canvas) return;
  if (canvas->scoreLabel) canvas->scoreLabel->text = std::to_string(score);
  Handle<GameCanvas> screen(canvas);
  Invoke("HidePanels", HidePanelsDelay, [screen] {
    GameCanvas* c = screen.Get();
    if (!c) return;
    for (GameObject* panel : {c->levelComplete, c->gameOver}) {
      if (panel) panel->SetActive(false);
    }
  });
}

void RaceFlagController::IncrementLevel() {
  if (race) race->FlagSolved();
}

void RaceFlagController::NextLevel() {
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::Win, 1);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  if (GameCanvas* canvas = Canvas()) canvas->ShowLevelComplete();
  isWon_ = true;
  if (confetti) {
    confetti->SetActive(true);
    std::vector<ParticleSystem*> systems;
    confetti->GetComponentsInChildren(systems, true);
    for (ParticleSystem* ps : systems) ps->Play();
  }
  Invoke("NextFlag", NextFlagDelay, [this] {
    if (race) race->FlagJudged(true);
  });
}

void RaceFlagController::GameOver() {
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::Lose, 1);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  if (GameCanvas* canvas = Canvas()) canvas->ShowGameOver();
  Invoke("SameFlag", ReplayDelay, [this] {
    if (race) race->FlagJudged(false);
  });
}

}  // namespace vx
