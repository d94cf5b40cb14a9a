#include "gameplay/Autoplay.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "gameplay/AutoplayReach.h"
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

/// The active objects each of `names` ("Root/Child" paths too) points at, from one walk over the
/// loaded scenes in the order GameObject::Find takes them.
std::vector<std::vector<GameObject*>> FindAll(const std::vector<std::string>& names) {
  std::vector<std::vector<GameObject*>> found(names.size());
  std::vector<std::pair<std::string_view, std::string_view>> parts;
  parts.reserve(names.size());
  for (const std::string& n : names) {
    const auto slash = n.find('/');
    const std::string_view all(n);
    parts.emplace_back(all.substr(0, slash), slash == std::string::npos ? std::string_view{} : all.substr(slash + 1));
  }
  const auto visit = [&](auto&& self, GameObject* o) -> void {
    if (!o->activeSelf()) return;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (o->name() != parts[i].first) continue;
      GameObject* hit = parts[i].second.empty() ? o : o->FindChild(parts[i].second);
      if (hit && hit->activeInHierarchy()) found[i].push_back(hit);
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) self(self, o->child(i));
  };
  Engine& engine = Engine::Current();
  auto scenes = engine.LoadedScenes();
  scenes.push_back(engine.KeepAliveScene());
  for (Scene* s : scenes) {
    for (std::size_t i = 0; s && i < s->rootCount(); ++i) visit(visit, s->root(i));
  }
  return found;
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
  std::string s = AutoplayReach::SceneName() + "#" + std::to_string(scenesLoaded_) + "#" + std::to_string(wins_);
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

bool Autoplay::HoldsHere(bool paintTap) {
  if (holdAt.empty() || held_) return held_;
  held_ = paintTap ? holdAt == "Paint" : holdAt != "Paint" && AutoplayReach::SceneName() == holdAt;
  if (held_) std::cout << "autoplay: holding at " << holdAt << " after " << wins_ << " won levels" << std::endl;
  return held_;
}

void Autoplay::Update() {
  if (done_ || held_) return;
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
    scenesAtLastWin_ = scenesLoaded_;
    std::cout << "autoplay: won level " << playingLevel_ << " (" << playingName_ << ")" << std::endl;
  }
  // Done once the last won level has moved on to its next scene (its continuation saved).
  if (wins_ >= levelsToPlay && (!c || c != counted_.Get())) {
    Finish(0, "autoplay: played " + std::to_string(wins_) + " levels");
    return;
  }
  // Scenes that keep changing are no progress by themselves: a loop between screens (a level
  // that sends the player home, a home that plays it again) changes the signature for ever.
  if (scenesLoaded_ - scenesAtLastWin_ > static_cast<std::uint64_t>(SceneLoopLimit)) {
    Finish(1, fmt::format("autoplay: {} scenes loaded without a won level (now in {}) after {} won levels",
                          scenesLoaded_ - scenesAtLastWin_, AutoplayReach::SceneName(), wins_));
    return;
  }
  if (now - lastProgress_ >= StallSeconds) {
    Finish(1, fmt::format("autoplay: no progress for {:.0f} s in scene {} after {} won levels; {}", StallSeconds,
                          AutoplayReach::SceneName(), wins_, waitingFor_.empty() ? "nothing to press" : waitingFor_));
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
  if (HoldsHere(true)) return false;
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
  // The button found last is followed by its handle while it stays pressable; the scenes are
  // searched again, in one walk, at most once a tap interval.
  GameObject* obj = candidate_.Get();
  const bool listed = std::find(names.begin(), names.end(), candidateName_) != names.end();
  if (!obj || !listed || !AutoplayReach::Pressable(obj)) {
    obj = nullptr;
    const double now = Time::unscaledTime();
    if (lastSearch_ >= 0 && now - lastSearch_ < TapInterval) return false;
    lastSearch_ = now;
    const auto found = FindAll(names);
    for (std::size_t i = 0; i < names.size() && !obj; ++i) {
      for (GameObject* o : found[i]) {
        if (!AutoplayReach::Pressable(o)) continue;
        obj = o;
        candidateName_ = names[i];
        break;
      }
    }
    if (!obj) return false;
  }
  if (!Settled(obj)) {
    waitingFor_ = candidateName_ + " to come to rest";
    return false;
  }
  if (HoldsHere(false)) return false;
  waitingFor_ = "pressed " + candidateName_;
  Input::TapObject(obj);
  return true;
}

}  // namespace vx
