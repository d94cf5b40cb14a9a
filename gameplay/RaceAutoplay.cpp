#include "gameplay/RaceAutoplay.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "gameplay/AutoplayReach.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/PaintPlan.h"
#include "gameplay/RaceFlagController.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "services/RemoteConfig.h"
#include "social/MPProgressBar.h"
#include "social/RaceSession.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace vx {

namespace {

struct RaceAutoplayOutcome {
  int exitCode = RaceAutoplay::Running;
};

GameObject* FindPath(const std::string& name) {
  const auto slash = name.find('/');
  if (slash == std::string::npos) return GameObject::Find(name);
  GameObject* root = GameObject::Find(std::string_view(name).substr(0, slash));
  return root ? root->FindChild(std::string_view(name).substr(slash + 1)) : nullptr;
}

RaceSession* Session() {
  GameObject* screen = GameObject::Find("GameCanvas");
  return screen ? screen->GetComponent<RaceSession>() : nullptr;
}

RaceFlagController* Painter() {
  return GameManager::HasInstance() ? dynamic_cast<RaceFlagController*>(GameManager::Instance()->GameController())
                                    : nullptr;
}

}  // namespace

RaceAutoplay* RaceAutoplay::Start(int races) {
  GameContext::Current().slots.Get<RaceAutoplayOutcome>().exitCode = Running;
  GameObject* obj = GameObject::Create("RaceAutoplay");
  GameObject::DontDestroyOnLoad(obj);
  auto* player = obj->AddComponent<RaceAutoplay>();
  player->racesToPlay = races;
  Log::Info("[RaceAutoplay] playing {} races", races);
  return player;
}

int RaceAutoplay::ExitCode() {
  GameContext* context = GameContext::TryCurrent();
  return context ? context->slots.Get<RaceAutoplayOutcome>().exitCode : Running;
}

void RaceAutoplay::Awake() {
  lastProgress_ = Time::unscaledTime();
  Engine::Current().sceneLoaded.Add([h = Handle<RaceAutoplay>(this)](Scene&, LoadSceneMode) {
    if (RaceAutoplay* a = h.Get()) ++a->scenesLoaded_;
  });
}

std::string RaceAutoplay::Signature() const {
  std::string s = AutoplayReach::SceneName() + "#" + std::to_string(scenesLoaded_) + "#" + std::to_string(races_);
  if (const RaceSession* race = Session()) {
    s += "|phase" + std::to_string(static_cast<int>(race->phase())) + "|solved" + std::to_string(race->solved());
  }
  if (const RaceFlagController* c = Painter(); c && c->ActiveFlag) {
    for (const DyeArea* a : c->ActiveFlag->dyeAreas) {
      const Color col = a->Color();
      s += fmt::format("|{:.3f},{:.3f},{:.3f}", col.r, col.g, col.b);
    }
    s += c->preventPlay ? "|done" : "|open";
  }
  return s;
}

void RaceAutoplay::Finish(int code, const std::string& line) {
  if (done_) return;
  done_ = true;
  GameContext::Current().slots.Get<RaceAutoplayOutcome>().exitCode = code;
  std::cout << line << std::endl;
  Log::Info("[RaceAutoplay] {}", line);
  Application::Quit();
}

void RaceAutoplay::Update() {
  if (done_) return;
  const double now = Time::unscaledTime();
  const std::string signature = Signature();
  if (signature != signature_) {
    signature_ = signature;
    lastProgress_ = now;
  }
  const std::string scene = AutoplayReach::SceneName();

  RaceSession* race = Session();
  if (race && race->phase() == RaceSession::Phase::Finished && !resultPrinted_) {
    resultPrinted_ = true;
    ++races_;
    const int score = GameManager::GameData().Score;
    std::cout << "autoplay: race " << races_ << (race->playerWon() ? " won" : " lost") << ", score " << score
              << std::endl;
  }
  if (scene != "Race") resultPrinted_ = false;
  if (scene == "Leaderboard" && !climbing_) {
    GameObject* block = GameObject::Find("RaycastBlock");
    if (block && block->activeInHierarchy()) {
      climbing_ = true;
      ++climbs_;
      std::cout << "autoplay: leaderboard climb after race " << races_ << std::endl;
    }
  }
  if (scene != "Leaderboard") climbing_ = false;

  const bool climbOwed = races_ > 0 && races_ % 3 == 0 && climbs_ < races_ / 3;
  if (scene == "Home" && climbOwed) {
    Finish(1, fmt::format("autoplay: race {} went home without the leaderboard climb", races_));
    return;
  }
  if (races_ >= racesToPlay && (scene == "Home" || (scene == "Main" && !climbOwed))) {
    Finish(0, "autoplay: played " + std::to_string(races_) + " races");
    return;
  }
  if (scene == "Home" && !RemoteConfig::Leaderboard()) {
    Finish(1, "autoplay: no RACE entry: the remote value \"leaderboard\" is off");
    return;
  }
  if (now - lastProgress_ >= StallSeconds) {
    Finish(1, fmt::format("autoplay: no progress for {:.0f} s in scene {} after {} races; {}", StallSeconds, scene,
                          races_, waitingFor_.empty() ? "nothing to press" : waitingFor_));
    return;
  }
  if (lastTap_ >= 0 && now - lastTap_ < TapInterval) return;
  if (Act()) lastTap_ = now;
}

bool RaceAutoplay::Act() {
  const std::string scene = AutoplayReach::SceneName();
  if (scene == "Race") {
    RaceFlagController* c = Painter();
    const RaceSession* race = Session();
    if (race && race->phase() == RaceSession::Phase::Racing && c && !c->preventPlay && c->levelData) {
      const PaintStep step = PaintPlan::Next(*c);
      if (step.kind != PaintStep::Kind::None && PaintPlan::Reachable(step)) {
        waitingFor_ = "tapped " + step.target->name();
        Input::Tap(step.screen);
        return true;
      }
    }
    waitingFor_ = "waiting in the race";
    return TapFirst(Buttons);
  }
  if (scene == "Leaderboard") {
    waitingFor_ = climbing_ ? "waiting for the climb to end" : "leaving the leaderboard";
    return climbing_ ? false : TapFirst({"BackButton"});
  }
  if (scene == "Main") {
    waitingFor_ = "leaving the painting scene for home";
    return TapFirst({"AdOverlay/Card/Close", "LaterButton", "NotNowButton", "CloseButton", "BackButton"});
  }
  waitingFor_ = "waiting for the race button";
  return TapFirst(Buttons);
}

bool RaceAutoplay::Settled(GameObject* obj) {
  const Rect now = RectTransformUtility::WorldRect(obj);
  const bool same = candidate_.Get() == obj;
  const Rect before = candidateRect_;
  candidate_ = Handle<GameObject>(obj);
  candidateRect_ = now;
  if (!same) return false;
  const float tolerance = 0.05f * std::min(now.width, now.height);
  const Vec2 a = now.Center();
  const Vec2 b = before.Center();
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(now.width - before.width) <= 2 * tolerance && std::abs(now.height - before.height) <= 2 * tolerance;
}

bool RaceAutoplay::TapFirst(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    GameObject* obj = FindPath(name);
    if (!AutoplayReach::Pressable(obj)) continue;
    if (name == "RandomizeButton" && named_) continue;  // a generated name once, then the submit
    if (!Settled(obj)) {
      waitingFor_ = name + " to come to rest";
      return false;
    }
    if (name == "RandomizeButton") named_ = true;
    waitingFor_ = "pressed " + name;
    Input::TapObject(obj);
    return true;
  }
  return false;
}

}  // namespace vx
