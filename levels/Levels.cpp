#include "levels/Levels.h"

#include "platform/log/Log.h"

namespace vx {

bool Levels::Read(const JsonReader::Json& obj, JsonReader& r, Levels& out) {
  out.hintTutorial = r.Bool(obj, "hintTutorial", false);
  out.hintTutorialLevel = r.Int(obj, "hintTutorialLevel", 0);
  out.folderPath = r.Text(obj, "folderPath", "Levels");
  if (const auto* list = r.Array(obj, "list")) {
    for (const auto& e : *list) {
      if (!e.is_string()) return r.Fail("a list entry is not a string");
      out.list.push_back(e.get<std::string>());
    }
  }
  return r.Ok();
}

namespace {

std::shared_ptr<Levels> ReadList(std::string_view name, const JsonReader::Json& doc) {
  JsonReader r;
  auto levels = std::make_shared<Levels>();
  if (!Levels::Read(doc, r, *levels)) {
    Log::Warning("[Levels] malformed asset {}.json: {}", name, r.Error());
    return nullptr;
  }
  return levels;
}

}  // namespace

std::shared_ptr<Levels> Levels::Load(std::string_view name) {
  auto doc = JsonReader::LoadAsset("Levels", name);
  return doc ? ReadList(name, *doc) : nullptr;
}

std::shared_ptr<Levels> Levels::Parse(std::string_view name, std::string_view text) {
  auto doc = JsonReader::ParseAsset("Levels", name, text);
  return doc ? ReadList(name, *doc) : nullptr;
}

int Levels::GetIndex(std::string_view levelName) const {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == levelName) return static_cast<int>(i);
  }
  return -1;
}

std::string Levels::AssetName(int index) const {
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return folderPath + "/" + list[static_cast<std::size_t>(index)];
}

}  // namespace vx
