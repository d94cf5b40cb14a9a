#ifdef __EMSCRIPTEN__
#include "app/BrowserPage.h"

#include "core/GameManager.h"
#include "core/GameData.h"
#include "gameplay/Autoplay.h"
#include "gameplay/AutoplayReach.h"
#include "gameplay/GameController.h"
#include "gameplay/PaintPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/BrowserStorage.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/RectTransformUtility.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vx {

const char* BrowserPage::Probe() {
  static std::string text;
  nlohmann::json out = nlohmann::json::object();
  Engine* engine = Engine::CurrentOrNull();
  out["scene"] = engine ? AutoplayReach::SceneName() : std::string("(none)");
  const Vec2 ref = engine ? engine->referenceSize() : Vec2{1080, 1920};
  out["reference"] = {ref.x, ref.y};
  out["paused"] = engine && engine->paused();
  out["paint"] = nullptr;
  out["buttons"] = nlohmann::json::object();
  out["level"] = engine ? GameData::StoredCurrentLevel() : 0;
  if (engine && GameManager::HasInstance()) {
    GameController* c = GameManager::Instance()->GameController();
    if (c && !c->preventPlay && c->levelData) {
      const PaintStep step = PaintPlan::Next(*c);
      if (step.kind != PaintStep::Kind::None && PaintPlan::Reachable(step)) out["paint"] = {step.screen.x, step.screen.y};
    }
  }
  for (const auto* list : {&Autoplay::BetweenLevelButtons, &Autoplay::DismissButtons}) {
    if (!engine) break;
    for (const std::string& name : *list) {
      GameObject* obj = GameObject::Find(name);
      if (!obj || !AutoplayReach::Pressable(obj)) continue;
      const Vec2 at = RectTransformUtility::WorldRect(obj).Center();
      out["buttons"][name] = {at.x, at.y};
    }
  }
  text = out.dump();
  return text.c_str();
}

}  // namespace vx

extern "C" {

EMSCRIPTEN_KEEPALIVE void vx_page_back() { vx::Input::PressKey(vx::Input::Key::Back); }

EMSCRIPTEN_KEEPALIVE void vx_page_hidden(int hidden) {
  vx::Engine* engine = vx::Engine::CurrentOrNull();
  if (engine) engine->SetPaused(hidden != 0);
  if (hidden) vx::BrowserStorage::Persist();
}

EMSCRIPTEN_KEEPALIVE void vx_page_content_arrived() { vx::ResourceStore::Instance().ForgetMissing(); }

EMSCRIPTEN_KEEPALIVE const char* vx_page_probe() { return vx::BrowserPage::Probe(); }

}  // extern "C"
#endif  // __EMSCRIPTEN__
