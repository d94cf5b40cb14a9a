#include "gameplay/Autoplay.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/GameController.h"
#include "gameplay/PaintPlan.h"
#include "gameplay/PaletteController.h"
#include "levels/FlagCatalogue.h"
#include "levels/LevelData.h"
#include "levels/LevelService.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Raycaster.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace vx {

namespace {

/// The outcome of this run's autoplay.
struct AutoplayOutcome {
  int exitCode = Autoplay::Running;
};
int& ExitCodeSlot() { return GameContext::Current().slots.Get<AutoplayOutcome>().exitCode; }


GameObject* FindPath(const std::string& name) {
  const auto slash = name.find('/');
  if (slash == std::string::npos) return GameObject::Find(name);
  GameObject* root = GameObject::Find(std::string_view(name).substr(0, slash));
  return root ? root->FindChild(std::string_view(name).substr(slash + 1)) : nullptr;
}

/// A button a finger could press now: shown, interactable, done growing in, and on top.
bool Pressable(GameObject* obj) {
  if (!obj || !obj->activeInHierarchy()) return false;
  const auto* button = obj->GetComponent<Button>();
  if (!button || !button->IsInteractable()) return false;
  for (const GameObject* o = obj; o; o = o->parent()) {
    if (o->transform().localScale.x < 0.95f) return false;
  }
  const Vec2 centre = RectTransformUtility::WorldRect(obj).Center();
  for (GameObject* o = Raycaster::RaycastTop(centre); o; o = o->parent()) {
    if (o == obj) return true;
  }
  return false;
}

std::string SceneName() {
  Scene* s = Engine::Current().ActiveScene();
  return s ? s->name() : std::string("(none)");
}

}  // namespace

int Autoplay::ExitCode() { return ExitCodeSlot(); }

Autoplay* Autoplay::Start(int levels) {
  ExitCodeSlot() = Running;
  GameObject* obj = GameObject::Create("Autoplay");
  GameObject::DontDestroyOnLoad(obj);
  auto* player = obj->AddComponent<Autoplay>();
  player->levelsToPlay = levels;
  Log::Info("[Autoplay] playing {} levels", levels);
  return player;
}

void Autoplay::Awake() {
  lastProgress_ = Time::unscaledTime();
  Engine::Current().sceneLoaded.Add([h = Handle<Autoplay>(this)](Scene&, LoadSceneMode) {
    if (Autoplay* a = h.Get()) ++a->scenesLoaded_;
  });
}

std::string Autoplay::Signature() const {
  std::string s = SceneName() + "#" + std::to_string(scenesLoaded_) + "#" + std::to_string(wins_);
  GameController* c = GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
  if (c && c->ActiveFlag) {
    for (const DyeArea* a : c->ActiveFlag->dyeAreas) {
      const Color col = a->Color();
      s += fmt::format("|{:.3f},{:.3f},{:.3f}", col.r, col.g, col.b);
    }
    if (const PaletteController* p = GameManager::Instance()->PaletteController()) {
      s += "|sel" + std::to_string(p->SelectedIndex());
    }
    s += c->preventPlay ? "|done" : "|open";
  }
  return s;
}

void Autoplay::Finish(int code, const std::string& line) {
  if (done_) return;
  done_ = true;
  ExitCodeSlot() = code;
  std::cout << line << std::endl;
  Log::Info("[Autoplay] {}", line);
  Application::Quit();
}

void Autoplay::Update() {
  if (done_) return;
  const double now = Time::unscaledTime();
  const std::string signature = Signature();
  if (signature != signature_) {
    signature_ = signature;
    lastProgress_ = now;
  }

  GameController* c = GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
  if (c && c->levelData && c != playing_.Get()) {
    playing_ = Handle<GameController>(c);
    const auto& pack = LevelService::Instance()->activeFlagPack();
    playingLevel_ = pack ? LevelService::Instance()->packLevel() : GameController::currentLevel();
    playingName_ = FlagCatalogue::Current().Name(*c->levelData);
  }
  if (c && c->isWon() && c != counted_.Get() && c == playing_.Get()) {
    counted_ = Handle<GameController>(c);
    ++wins_;
    std::cout << "autoplay: won level " << playingLevel_ << " (" << playingName_ << ")" << std::endl;
  }
  // Done once the last won level has moved on to its next scene (its continuation saved).
  if (wins_ >= levelsToPlay && (!c || c != counted_.Get())) {
    Finish(0, "autoplay: played " + std::to_string(wins_) + " levels");
    return;
  }
  if (now - lastProgress_ >= StallSeconds) {
    Finish(1, fmt::format("autoplay: no progress for {:.0f} s in scene {} after {} won levels; {}", StallSeconds,
                          SceneName(), wins_, waitingFor_.empty() ? "nothing to press" : waitingFor_));
    return;
  }
  if (lastTap_ >= 0 && now - lastTap_ < TapInterval) return;
  if (Act()) lastTap_ = now;
}

bool Autoplay::Act() {
  GameController* c = GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
  if (c && !c->preventPlay && c->levelData) return PlayLevel(*c);
  if (c && c->preventPlay && !c->isWon()) {
    waitingFor_ = "waiting for the verdict or the replay";
    // A lost level replays by itself; only an advert may need closing.
    return TapFirst({"AdOverlay/Card/Close"});
  }
  waitingFor_ = "waiting for one of the buttons between levels";
  return TapFirst(BetweenLevelButtons);
}

bool Autoplay::PlayLevel(GameController& controller) {
  const PaintStep step = PaintPlan::Next(controller);
  if (step.kind == PaintStep::Kind::None) {
    waitingFor_ = "nothing left to paint on a flag that is not complete";
    return false;
  }
  if (!PaintPlan::Reachable(step)) {
    waitingFor_ = "the tap on " + step.target->name() + " is covered";
    return TapFirst(DismissButtons);
  }
  waitingFor_ = "tapped " + step.target->name();
  Input::Tap(step.screen);
  return true;
}

bool Autoplay::Settled(GameObject* obj) {
  const Rect now = RectTransformUtility::WorldRect(obj);
  const bool same = candidate_.Get() == obj;
  const Rect before = candidateRect_;
  candidate_ = Handle<GameObject>(obj);
  candidateRect_ = now;
  if (!same) return false;
  // A tap lands a frame after it is aimed: a button still flying in (a dialog popping up with
  // an overshoot) would have left the aimed point. A button pulsing in place keeps its centre.
  const float tolerance = SettleShare * std::min(now.width, now.height);
  const Vec2 a = now.Center();
  const Vec2 b = before.Center();
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(now.width - before.width) <= 2 * tolerance && std::abs(now.height - before.height) <= 2 * tolerance;
}

bool Autoplay::TapFirst(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    GameObject* obj = FindPath(name);
    if (!Pressable(obj)) continue;
    if (!Settled(obj)) {
      waitingFor_ = name + " to come to rest";
      return false;
    }
    waitingFor_ = "pressed " + name;
    Input::TapObject(obj);
    return true;
  }
  return false;
}

}  // namespace vx
