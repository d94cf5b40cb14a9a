#include "levels/FlagPack.h"

#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"

#include <algorithm>

namespace vx {

namespace {
std::shared_ptr<FlagPack> ReadFlagPack(std::string_view name, const JsonReader::Json& json);
}  // namespace

std::shared_ptr<FlagPack> FlagPack::Load(std::string_view name) {
  auto doc = JsonReader::LoadAsset("FlagPack", name);
  if (!doc) return nullptr;
  return ReadFlagPack(name, *doc);
}

std::shared_ptr<FlagPack> FlagPack::Parse(std::string_view name, std::string_view text) {
  auto doc = JsonReader::ParseAsset("FlagPack", name, text);
  if (!doc) return nullptr;
  return ReadFlagPack(name, *doc);
}

namespace {

std::shared_ptr<FlagPack> ReadFlagPack(std::string_view name, const JsonReader::Json& json) {
  const auto* doc = &json;
  JsonReader r;
  auto pack = std::make_shared<FlagPack>();
  pack->id = r.Text(*doc, "id");
  pack->title = r.Text(*doc, "title");
  pack->sortOrder = r.Int(*doc, "sortOrder", 0);
  pack->promoSprite = r.Text(*doc, "promoSprite");
  pack->homeBgSprite = r.Text(*doc, "homeBgSprite");
  pack->thumbnail = r.Text(*doc, "thumbnail");
  pack->flagSprite = r.Text(*doc, "flagSprite");
  if (const auto* levels = r.Object(*doc, "levels")) Levels::Read(*levels, r, pack->levels);
  pack->targetMap = r.Int(*doc, "targetMap");
  pack->skinReward = r.Int(*doc, "skinReward", -1);
  pack->hintReward = r.Int(*doc, "hintReward", 0);
  pack->coinId = r.Text(*doc, "coinId");
  pack->canShowProgressInMain = r.Bool(*doc, "canShowProgresInMain", false);
  pack->analyticsProgressPrefix = r.Text(*doc, "analyticsProgressPrefix", "");
  if (!r.Ok()) {
    Log::Warning("[FlagPack] malformed asset {}.json: {}", name, r.Error());
    return nullptr;
  }
  return pack;
}

}  // namespace

std::vector<std::shared_ptr<FlagPack>> FlagPack::LoadAll() {
  std::vector<std::shared_ptr<FlagPack>> out;
  for (const auto& name : ResourceStore::Instance().List(Folder, ".json")) {
    if (auto pack = Load(name)) out.push_back(std::move(pack));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->id < b->id;
  });
  return out;
}

}  // namespace vx
