// Layout of the race scene. Behaviour lives in the components; this only creates and wires.
#include "gameplay/RaceScene.h"

#include "ads/AdService.h"
#include "core/GameContext.h"
#include "core/GameScene.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/MainScene.h"
#include "gameplay/RaceFlagController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "social/RaceScreen.h"
#include "social/RaceSession.h"
#include "ui/BasicModal.h"

namespace vx {

namespace {

/// The track sits under the top bar; the flag's name and the flag move down to make room.
constexpr float kTrackY = 560;
constexpr float kNameY = 300;
constexpr Vec2 kFlagPosition{0, -80};
constexpr Vec2 kFlagBox{900, 600};

/// Hidden and forgotten by the screen (the animator's tracks still hold it, so it stays).
void Drop(GameObject*& obj) {
  if (obj) obj->SetActive(false);
  obj = nullptr;
}

}  // namespace

void BuildRaceScene(Scene&) {
  GameContext& game = GameContext::Current();
  GameScreen screen = BuildGameScreen(game);
  GameCanvas* canvas = screen.canvas;
  // A race is painted without hints or skips, and nothing but the way home leaves it.
  Drop(canvas->hintButton);
  Drop(canvas->skipButton);
  canvas->hintLabel = nullptr;
  canvas->hintAdIcon = nullptr;
  if (canvas->topSection) {
    for (const char* name : {"SkinsButton", "LeaderboardButton"}) {
      if (GameObject* button = canvas->topSection->FindChild(name)) button->SetActive(false);
    }
  }
  canvas->leaderboardButton = nullptr;  // stays hidden whatever the remote value says
  canvas->tutorialController = nullptr;
  canvas->howToPlay = nullptr;
  canvas->ratingModal = nullptr;
  canvas->levelNumberLabel = nullptr;
  if (canvas->levelNameGroup) canvas->levelNameGroup->gameObject()->transform().anchoredPosition.y = kNameY;
  canvas->flagPosition = kFlagPosition;
  canvas->flagBox = kFlagBox;
  // The screen starts at once: the race's own dialogs are its entrance.
  GameCanvas::notFirstTime() = true;

  const RaceScreen race = BuildRaceScreen(screen.root, kTrackY);
  screen.root->SetActive(true);
  // The way home (a tap or the back key) forfeits a race under way.
  Handle<RaceSession> session(race.session);
  canvas->onLeave = [session] {
    if (RaceSession* s = session.Get()) s->Forfeit();
  };

  GameObject* controllerObj = GameObject::Create("GameController");
  controllerObj->SetActive(false);
  auto* controller = controllerObj->AddComponent<RaceFlagController>();
  controller->context = &game;
  controller->confetti = screen.confetti;
  controller->gameCanvas = canvas;
  controller->race = race.session;
  Handle<RaceFlagController> painter(controller);
  race.session->playFlag = [painter](std::shared_ptr<LevelData> level) {
    if (RaceFlagController* c = painter.Get()) c->PlayFlag(std::move(level));
  };
  race.session->stopPainting = [painter] {
    if (RaceFlagController* c = painter.Get()) c->StopPainting();
  };
  race.session->onFinished = [painter](int score) {
    if (RaceFlagController* c = painter.Get()) c->ShowResult(score);
  };
  // Behind an advert or the no-connection dialog the player cannot paint: the race waits too.
  Handle<GameCanvas> shown(canvas);
  race.session->playerHeld = [shown] {
    const AdService* ads = AdService::Instance();
    if (ads && ads->IsAdOpened) return true;
    GameCanvas* c = shown.Get();
    return c && c->noConnectionModal && c->noConnectionModal->IsActive();
  };
  controllerObj->SetActive(true);
}

void RegisterRaceScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Race)] = {"Race", BuildRaceScene};
}

}  // namespace vx
