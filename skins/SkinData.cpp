#include "skins/SkinData.h"

#include "levels/JsonReader.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"

#include <cmath>

namespace vx {

namespace {

bool ReadPair(const JsonReader::Json& obj, const char* key, JsonReader& r, Vec2& out) {
  const auto* a = r.Array(obj, key);
  if (!a) return false;
  if (a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number()) return r.Fail(std::string(key) + " is not a pair");
  out = {(*a)[0].get<float>(), (*a)[1].get<float>()};
  return true;
}

bool ReadAnimation(const JsonReader::Json& obj, JsonReader& r, SkinAnimation& out) {
  const auto* frames = r.Array(obj, "frames");
  if (!frames) return false;
  for (const auto& f : *frames) {
    if (!f.is_string()) return r.Fail("a frame name is not text");
    out.frames.push_back(f.get<std::string>());
  }
  if (out.frames.empty()) return r.Fail("an animation has no frames");
  out.fps = r.Number(obj, "fps");
  out.loop = r.Bool(obj, "loop", true);
  out.pixelsPerUnit = r.Number(obj, "pixelsPerUnit");
  ReadPair(obj, "size", r, out.size);
  ReadPair(obj, "pivot", r, out.pivot);
  if (r.Ok() && !(out.fps > 0 && std::isfinite(out.fps) && out.pixelsPerUnit > 0 && std::isfinite(out.pixelsPerUnit)))
    return r.Fail("fps and pixelsPerUnit must be positive");
  return r.Ok();
}

}  // namespace

void SkinAnimation::Place(RectTransform& t) const {
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  t.sizeDelta = size / ppu;
  // The pivot is given in pixels from the top-left, y down.
  t.pivot = {size.x > 0 ? pivot.x / size.x : 0.5f, size.y > 0 ? 1 - pivot.y / size.y : 0};
}

int SkinAnimation::FrameAt(float seconds) const {
  const int n = static_cast<int>(frames.size());
  // In doubles and checked, so that no moment or rate can overflow the frame number.
  const double f = std::floor(static_cast<double>(seconds) * fps);
  if (!(f >= 0)) return 0;
  if (!std::isfinite(f)) return loop ? 0 : n - 1;
  if (loop) return static_cast<int>(std::fmod(f, n));
  return f < n ? static_cast<int>(f) : n - 1;
}

const SkinAnimation* MapCharacterData::Find(std::string_view name) const {
  auto it = animations.find(std::string(name));
  return it == animations.end() ? nullptr : &it->second;
}

std::string SkinData::AssetName(int number) { return "Skins/Skin_" + std::to_string(number); }

namespace {
std::shared_ptr<SkinData> ReadSkinData(std::string_view name, const JsonReader::Json& json);
}  // namespace

std::shared_ptr<SkinData> SkinData::Load(std::string_view name) {
  auto doc = JsonReader::LoadAsset("SkinData", name);
  if (!doc) return nullptr;
  return ReadSkinData(name, *doc);
}

std::shared_ptr<SkinData> SkinData::Parse(std::string_view name, std::string_view text) {
  auto doc = JsonReader::ParseAsset("SkinData", name, text);
  if (!doc) return nullptr;
  return ReadSkinData(name, *doc);
}

namespace {

std::shared_ptr<SkinData> ReadSkinData(std::string_view name, const JsonReader::Json& json) {
  const auto* doc = &json;
  JsonReader r;
  auto skin = std::make_shared<SkinData>();
  skin->number = r.Int(*doc, "number");
  skin->title = r.Text(*doc, "title");
  skin->icon = r.Text(*doc, "icon");
  skin->storeAnimation = r.Text(*doc, "storeAnimation", "StoreIdle_1");
  skin->storePose = r.Text(*doc, "storePose");
  if (auto rot = doc->find("storeRotation"); rot != doc->end()) {
    const auto& v = *rot;
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number()) {
      skin->storeRotation = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    } else {
      r.Fail("storeRotation is not three numbers");
    }
  }
  if (const auto* prefab = r.Object(*doc, "gamePrefab")) {
    auto& ch = skin->gamePrefab;
    ch.facing = r.Text(*prefab, "facing", "right");
    ch.shadow = r.Text(*prefab, "shadow", "");
    ch.defaultAnimation = r.Text(*prefab, "defaultAnimation", "Idle");
    ch.runningAnimation = r.Text(*prefab, "runningAnimation", "Running");
    if (const auto* anims = r.Object(*prefab, "animations")) {
      for (const auto& [animName, value] : anims->items()) {
        if (!value.is_object()) {
          r.Fail("animation " + animName + " is not an object");
          break;
        }
        SkinAnimation anim;
        if (!ReadAnimation(value, r, anim)) break;
        ch.animations[animName] = std::move(anim);
      }
    }
    if (r.Ok() && (!ch.Find(ch.defaultAnimation) || !ch.Find(ch.runningAnimation))) {
      r.Fail("the default or running animation is missing");
    }
  }
  if (r.Ok() && !skin->gamePrefab.Find(skin->storeAnimation)) r.Fail("the animation on show is missing");
  if (!r.Ok()) {
    Log::Warning("[SkinData] malformed asset {}.json: {}", name, r.Error());
    return nullptr;
  }
  return skin;
}

}  // namespace

}  // namespace vx
