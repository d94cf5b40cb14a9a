#include "startup/SpritePreloader.h"

#include "core/GameContext.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <map>

namespace vx {
namespace {

/// The sprites kept loaded for the run.
struct HeldSprites {
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Held() {
  return GameContext::Current().slots.Get<HeldSprites>().sprites;
}

void Hold(const std::string& name) {
  auto& held = Held();
  if (held.contains(name)) return;
  if (auto sprite = Sprite::Load(name)) held.emplace(name, std::move(sprite));
}

}  // namespace

std::vector<std::string> SpritePreloader::DefaultNames() {
  auto& store = ResourceStore::Instance();
  std::vector<std::string> out;
  // What the home screen and its pages draw; the painting screen's own art loads with it.
  for (const char* folder : {"UI", "UI/Buttons", "UI/Panels", "UI/Icons", "UI/IconButtons", "UI/Nodes",
                             "UI/Gifts", "UI/Alert"}) {
    auto names = store.List(folder, ".png");
    out.insert(out.end(), names.begin(), names.end());
  }
  // The explore cards: each pack's card picture and flag.
  for (const auto& pack : store.List("FlagPacks", ".json")) {
    for (const char* picture : {"/promo", "/flag"}) {
      if (store.Exists(pack + picture + ".png")) out.push_back(pack + picture);
    }
  }
  return out;
}

void SpritePreloader::LoadAll(const std::vector<std::string>& names) {
  for (const auto& n : names) Hold(n);
}

void SpritePreloader::Release() { Held().clear(); }

void SpritePreloader::Awake() {
  if (names.empty()) names = DefaultNames();
}

void SpritePreloader::Update() {
  const std::size_t end = std::min(names.size(), next_ + PerFrame);
  for (; next_ < end; ++next_) Hold(names[next_]);
  if (done()) SetEnabled(false);
}

}  // namespace vx
