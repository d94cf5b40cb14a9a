#include "map/MapZoom.h"

#include "map/FactsCard.h"
#include "map/MapCamera.h"
#include "map/MapController.h"
#include "map/MapData.h"
#include "map/MapOverview.h"
#include "map/MapPart.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/storage/Bitmap.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "services/AudioManager.h"
#include "ui/LayoutKit.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr Color Painted = LayoutKit::Gold;
constexpr Color Unpainted{0.97f, 0.97f, 0.97f, 1};

/// A white ring with dark edges, tinted by its image: the marker of a small country, drawn
/// around its own tiny shape so the flag in it stays in sight.
Bitmap RingPicture() {
  constexpr int Size = 64;
  Bitmap b;
  b.width = b.height = Size;
  b.pixels.assign(static_cast<std::size_t>(Size) * Size * 4, 0);
  const float half = Size / 2.0f;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const float r = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
      // Ink 0.50..0.98, white 0.58..0.90.
      const float edge = 1.0f / half;
      const float outer = std::clamp((0.98f - r) / edge, 0.0f, 1.0f) * std::clamp((r - 0.50f) / edge, 0.0f, 1.0f);
      const float white = std::clamp((0.90f - r) / edge, 0.0f, 1.0f) * std::clamp((r - 0.58f) / edge, 0.0f, 1.0f);
      std::uint8_t* px = &b.pixels[(static_cast<std::size_t>(y) * Size + x) * 4];
      const float v = 0x26 + (255.0f - 0x26) * white;
      px[0] = px[1] = px[2] = static_cast<std::uint8_t>(std::lround(v));
      px[3] = static_cast<std::uint8_t>(std::lround(outer * 255));
    }
  }
  return b;
}

}  // namespace

void MapZoom::Awake() {
  if (camera) walkSize_ = camera->orthographicSize;
}

float MapZoom::WorldSize() const {
  if (!map || !map->map || !camera) return walkSize_;
  const float aspect = camera->pixelHeight() > 0 ? camera->pixelWidth() / camera->pixelHeight() : 0.5625f;
  const float size = std::max(map->map->height / 2, map->map->width / 2 / aspect) * 1.04f;
  return std::max(size, walkSize_);
}

float MapZoom::Fraction() const {
  if (!camera) return 0;
  const float world = WorldSize();
  if (world <= walkSize_ * 1.0001f) return 0;
  return std::clamp(std::log(camera->orthographicSize / walkSize_) / std::log(world / walkSize_), 0.0f, 1.0f);
}

bool MapZoom::Held() const { return mapCamera && mapCamera->held; }

void MapZoom::Hold() {
  if (mapCamera) mapCamera->held = true;
  if (camera) Tween::Kill(camera);
}

Vec2 MapZoom::ToWorld(Vec2 screen) const {
  const Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

void MapZoom::ZoomAt(Vec2 screen, float factor) {
  if (!camera || factor <= 0) return;
  const float size = std::clamp(camera->orthographicSize * factor, walkSize_, WorldSize());
  // Already as close (or as far) as it goes: the view stays the walk's if it was.
  if (std::fabs(size - camera->orthographicSize) < 0.01f) return;
  Hold();
  const Vec2 before = ToWorld(screen);
  camera->orthographicSize = size;
  const Vec2 after = ToWorld(screen);
  const Vec3 p = camera->position();
  camera->SetPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
  ClampView();
}

void MapZoom::Pan(Vec2 screenDelta) {
  if (!camera || screenDelta.Length() < 0.01f) return;
  Hold();
  const Vec2 d = ToWorld(screenDelta) - ToWorld({0, 0});
  const Vec3 p = camera->position();
  camera->SetPosition({p.x - d.x, p.y - d.y, p.z});
  ClampView();
}

void MapZoom::ClampView() {
  if (!camera || !map || !map->map) return;
  // Close in, the view's centre may go anywhere over the map; zoomed out, the map stays centred.
  const float f = Fraction();
  const float halfH = camera->orthographicSize;
  const float halfW = halfH * camera->pixelWidth() / std::max(1.0f, camera->pixelHeight());
  const float w = map->map->width / 2, h = map->map->height / 2;
  const float rangeX = std::max(w - halfW, 0.0f) * f + w * (1 - f);
  const float rangeY = std::max(h - halfH, 0.0f) * f + h * (1 - f);
  const Vec3 p = camera->position();
  camera->SetPosition({std::clamp(p.x, -rangeX, rangeX), std::clamp(p.y, -rangeY, rangeY), p.z});
}

void MapZoom::ReturnToWalk() {
  if (card) card->Hide();
  if (!camera) return;
  if (mapCamera) mapCamera->held = false;
  Camera* cam = camera;
  Tween::Kill(cam);
  Tween::To<float>(cam, [cam] { return cam->orthographicSize; }, [cam](float s) { cam->orthographicSize = s; },
                   walkSize_, ReturnSeconds)
      .SetEase(Ease::OutQuad);
}

void MapZoom::TapAt(Vec2 screen) {
  if (!map || !camera) return;
  const float reach = MarkerReach * camera->orthographicSize / (camera->pixelHeight() / 2);
  MapPart* part = map->PartAt(ToWorld(screen), reach);
  if (part && part->IsFilled() && card && card->Show(part->fillLevel, part->Name())) {
    AudioManager::Instance()->PlayButton();
    return;
  }
  if (card && card->IsShown()) card->Hide();
}

float MapZoom::PinchGap() const {
  if (touches_.size() < 2) return 0;
  auto a = touches_.begin(), b = std::next(a);
  return (a->second - b->second).Length();
}

Vec2 MapZoom::PinchCentre() const {
  if (touches_.size() < 2) return touches_.empty() ? Vec2{} : touches_.begin()->second;
  auto a = touches_.begin(), b = std::next(a);
  return (a->second + b->second) * 0.5f;
}

void MapZoom::OnPointerDown(PointerEvent& e) {
  if (touches_.empty()) multi_ = false;
  touches_[e.pointerId] = e.position;
  if (touches_.size() >= 2) {
    multi_ = true;
    pinchGap_ = PinchGap();
  }
}

void MapZoom::OnPointerUp(PointerEvent& e) {
  touches_.erase(e.pointerId);
  pinchGap_ = PinchGap();
}

void MapZoom::OnPointerClick(PointerEvent& e) {
  if (multi_ || e.dragging) return;
  const double now = Time::unscaledTime();
  if (lastTap_ >= 0 && now - lastTap_ <= DoubleTapSeconds) {
    lastTap_ = -1;
    ReturnToWalk();
    return;
  }
  lastTap_ = now;
  TapAt(e.position);
}

void MapZoom::OnBeginDrag(PointerEvent& e) { touches_[e.pointerId] = e.position; }

void MapZoom::OnDrag(PointerEvent& e) {
  if (!touches_.count(e.pointerId)) return;
  touches_[e.pointerId] = e.position;
  if (touches_.size() >= 2) {
    const float gap = PinchGap();
    if (pinchGap_ > 1 && gap > 1) ZoomAt(PinchCentre(), pinchGap_ / gap);
    pinchGap_ = gap;
    return;
  }
  if (!multi_) Pan(e.delta);
}

void MapZoom::OnEndDrag(PointerEvent& e) { touches_.erase(e.pointerId); }

void MapZoom::OnScroll(PointerEvent& e, float amount) {
  if (amount == 0) return;
  ZoomAt(e.position, std::pow(WheelStep, -amount));
}

void MapZoom::MakeMarkers() {
  if (!markers || !map) return;
  ring_ = Sprite::FromImage("Map/SmallCountryMarker", RingPicture());
  for (MapPart* part : map->mapParts) {
    if (!part || !part->data || !part->data->small) continue;
    GameObject* obj = GameObject::Create("Marker_" + std::to_string(part->data->number), markers);
    obj->transform().anchoredPosition = part->standPosition;
    auto* image = obj->AddComponent<Image>(ring_);
    image->raycastTarget = false;
    markers_[part->data->number] = image;
  }
}

void MapZoom::UpdateMarkers() {
  if (!camera || !map) return;
  const float unitsPerCanvas = camera->orthographicSize / (camera->pixelHeight() / 2);
  for (auto& [number, image] : markers_) {
    const MapPart* part = map->Part(number);
    // Around the country's own tiny shape, never smaller on screen than MarkerSize.
    const Vec2 box = part ? part->transform().sizeDelta : Vec2{};
    const float size = std::max(MarkerSize * unitsPerCanvas, std::max(box.x, box.y) * 1.5f);
    image->transform().sizeDelta = {size, size};
    image->color = part && part->IsFilled() ? Painted : Unpainted;
  }
}

void MapZoom::LateUpdate() {
  if (!camera) return;
  if (markers_.empty() && markers) MakeMarkers();
  if (!overviewFilled_ && overview && map) {
    overview->Fill(*map);
    overviewFilled_ = true;
  }
  const bool held = Held();
  if (walkButton && walkButton->activeSelf() != held) walkButton->SetActive(held);
  const float size = camera->orthographicSize;
  if (std::fabs(size - shownSize_) < 0.01f) return;
  shownSize_ = size;
  UpdateMarkers();
  if (overview) {
    const float f = Fraction();
    overview->SetShown(std::clamp((f - OverviewFrom) / (OverviewFull - OverviewFrom), 0.0f, 1.0f));
  }
}

}  // namespace vx
