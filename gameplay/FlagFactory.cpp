#include "gameplay/FlagFactory.h"

#include "core/GameContext.h"
#include "gameplay/BlankPattern.h"
#include "gameplay/DyeArea.h"
#include "gameplay/DyeAreaLink.h"
#include "gameplay/FlagController.h"
#include "gameplay/FlagTapSurface.h"
#include "gameplay/FlagZoom.h"
#include "levels/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/AlphaMask.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace vx {
namespace {

// Pictures of the last level built. A lost level is built again at once, so keeping one level
// saves the decoding; keeping more would hold every flag played for the life of the process.
struct PictureCache {
  std::string level;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

PictureCache& Cache() { return GameContext::Current().slots.Get<PictureCache>(); }

/// A region's mask with the unpainted pattern in its colour; the alpha, which shapes the region
/// and clips its drops, is the mask's own.
std::shared_ptr<Sprite> RegionPicture(const DyeAreaData& d, float unitsPerPixel) {
  auto& sprites = Cache().sprites;
  const std::string key = d.mask + "#blank";
  if (auto it = sprites.find(key); it != sprites.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (auto image = ResourceStore::Instance().LoadImage(d.mask + ".png")) {
    BlankPattern::Apply(*image, {static_cast<float>(d.x) * unitsPerPixel, static_cast<float>(d.y) * unitsPerPixel},
                        unitsPerPixel);
    sprite = Sprite::FromImage(d.mask, std::move(*image));
  } else {
    Log::Warning("[FlagFactory] missing picture {}", d.mask);
  }
  sprites[key] = sprite;
  return sprite;
}

/// The outline picture split in two: the dark lines between and around the regions, which fade
/// once the flag is done, and the flag's own details (emblems, text, small stars), which stay.
struct OutlineLayers {
  std::shared_ptr<Sprite> lines;
  std::shared_ptr<Sprite> details;
};

bool IsLineInk(const std::uint8_t* px) {
  // The content draws every line in #26262E; anti-aliased edges keep that colour.
  constexpr int kInk[3] = {0x26, 0x26, 0x2E};
  constexpr int kTolerance = 24;
  for (int c = 0; c < 3; ++c) {
    if (std::abs(static_cast<int>(px[c]) - kInk[c]) > kTolerance) return false;
  }
  return true;
}

OutlineLayers Outline(const std::string& name) {
  auto& sprites = Cache().sprites;
  const std::string detailsKey = name + "#details";
  if (auto it = sprites.find(name); it != sprites.end()) return {it->second, sprites[detailsKey]};
  OutlineLayers layers;
  if (auto image = ResourceStore::Instance().LoadImage(name + ".png")) {
    Bitmap details = *image;
    bool anyDetail = false;
    for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
      std::uint8_t* line = &image->pixels[i];
      std::uint8_t* detail = &details.pixels[i];
      if (line[3] == 0) continue;
      if (IsLineInk(line)) {
        detail[3] = 0;
      } else {
        line[3] = 0;
        anyDetail = true;
      }
    }
    layers.lines = Sprite::FromImage(name, std::move(*image));
    if (anyDetail) layers.details = Sprite::FromImage(detailsKey, std::move(details));
  } else {
    Log::Warning("[FlagFactory] missing picture {}", name);
  }
  sprites[name] = layers.lines;
  sprites[detailsKey] = layers.details;
  return layers;
}

}  // namespace

void FlagFactory::ClearCache() {
  Cache().level.clear();
  Cache().sprites.clear();
}

FlagController* FlagFactory::Create(const LevelData& level, GameObject* parent) {
  if (Cache().level != level.assetName) {
    Cache().sprites.clear();
    Cache().level = level.assetName;
  }
  const FlagTemplate& t = level.flagPrefab;
  GameObject* root = GameObject::Create("Flag", parent);
  root->SetActive(false);  // the flag's creation step sees its regions
  root->transform().sizeDelta = {t.width, t.height};
  auto* flag = root->AddComponent<FlagController>();
  // What the flag shows sits in one full-size child, which the zoom scales and pans; the flag
  // clips it to its own place.
  root->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Zoom", root);
  content->transform().StretchToParent();

  // A drop at full scale reaches across the whole flag from any point in it.
  const float diagonal = std::sqrt(t.width * t.width + t.height * t.height);
  const float dropSize = 2.04f * diagonal / DyeArea::DropScale;
  const float unitsPerPixel = t.maskScale > 0 ? 1.0f / t.maskScale : 1.0f;

  std::vector<DyeAreaLink*> links;
  std::vector<const Bitmap*> masks;
  for (std::size_t i = 0; i < t.dyeAreas.size(); ++i) {
    const DyeAreaData& d = t.dyeAreas[i];
    GameObject* obj = GameObject::Create("Area_" + std::to_string(i), content);
    RectTransform& rt = obj->transform();
    const float left = static_cast<float>(d.x) * unitsPerPixel;
    const float top = static_cast<float>(d.y) * unitsPerPixel;
    const float w = static_cast<float>(d.w) * unitsPerPixel;
    const float h = static_cast<float>(d.h) * unitsPerPixel;
    // Anchored at the flag's top-left; the pivot sits on the region's tap point, so the
    // region's own position is where a finger (or a hint) paints it.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.sizeDelta = {w, h};
    rt.pivot = {w > 0 ? (d.tap.x - left) / w : 0.5f, h > 0 ? 1 - (d.tap.y - top) / h : 0.5f};
    rt.anchoredPosition = {d.tap.x, -d.tap.y};
    std::shared_ptr<Sprite> picture = RegionPicture(d, unitsPerPixel);
    masks.push_back(picture ? &picture->texture().image() : nullptr);
    auto* image = obj->AddComponent<Image>(picture);
    // The flag's surface takes the taps and names the region (FlagTapRule).
    image->raycastTarget = false;
    obj->AddComponent<AlphaMask>();
    auto* area = obj->AddComponent<DyeArea>();
    area->fillArea = image;
    area->dropSize = dropSize;
    links.push_back(obj->AddComponent<DyeAreaLink>());
    flag->dyeAreas.push_back(area);
  }
  for (std::size_t i = 0; i < links.size(); ++i) {
    for (int other : t.LinkedWith(static_cast<int>(i))) {
      if (other >= 0 && other < static_cast<int>(links.size()) && other != static_cast<int>(i)) {
        links[i]->linkedAreas.push_back(links[static_cast<std::size_t>(other)]);
      }
    }
  }

  const OutlineLayers layers = Outline(t.flagLayout);
  if (layers.details) {
    GameObject* details = GameObject::Create("Details", content);
    details->transform().StretchToParent();
    details->AddComponent<Image>(layers.details)->raycastTarget = false;
  }
  GameObject* outline = GameObject::Create("Outline", content);
  outline->transform().StretchToParent();
  auto* outlineImage = outline->AddComponent<Image>(layers.lines);
  outlineImage->raycastTarget = false;
  flag->flagLayout = outlineImage;

  GameObject* taps = GameObject::Create("Taps", content);
  taps->transform().StretchToParent();
  auto* surface = taps->AddComponent<FlagTapSurface>();
  surface->areas = flag->dyeAreas;
  surface->rule = FlagTapRule(t, masks);
  if (FlagZoom::Offered(t)) {
    surface->zoom = taps->AddComponent<FlagZoom>();
    surface->zoom->content = content;
  }
  root->SetActive(true);
  return flag;
}

}  // namespace vx
