#include "gameplay/DyeArea.h"

#include "core/GameManager.h"
#include "gameplay/BlankPattern.h"
#include "gameplay/DyeAreaLink.h"
#include "gameplay/GameController.h"
#include "gameplay/PaletteController.h"
#include "levels/ColorHex.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "services/AudioManager.h"

namespace vx {

GameController* DyeArea::Controller() {
  return GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
}

bool DyeArea::PlayPrevented() {
  const GameController* c = Controller();
  return c && c->preventPlay;
}

Vec2 DyeArea::TapPoint() const { return RectTransformUtility::WorldPosition(gameObject()); }

void DyeArea::Start() {
  if (!fillArea) fillArea = GetComponent<Image>();
  if (!fillArea) return;
  fillArea->alphaHitTestMinimumThreshold = TapAlphaThreshold;
  // Not the page's colour: an empty region must never pass for one painted white.
  baseColor_ = BlankPattern::Tint;
  fillArea->color = baseColor_;
}

Vec2 DyeArea::PointerLocal() const {
  return RectTransformUtility::WorldToLocal(gameObject(), Input::mousePosition());
}

void DyeArea::Fill() {
  if (wasHinted || PlayPrevented()) return;
  if (!Paint(PointerLocal(), DropGrowSeconds)) return;
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::WaterDrop, 1);
  AudioManager::Instance()->Vibrate(VibrationType::Light);
  wasHinted = false;
  filled_ = true;
  NotifyListeners();
}

void DyeArea::Fill(bool isHint) {
  if (PlayPrevented()) return;
  const Vec2 local = isHint ? Vec2{0, 0} : PointerLocal();
  if (!Paint(local, wasHinted ? 0.0f : DropGrowSeconds)) {
    // Already in the hinted colour: nothing to paint, but the hint still owns the region, since
    // its swatch goes and a later tap could never put it right again.
    if (isHint) wasHinted = true;
    return;
  }
  if (!wasHinted) {
    AudioManager::Instance()->PlayAudio(AudioManager::Sound::WaterDrop, 1);
    AudioManager::Instance()->Vibrate(VibrationType::Light);
  }
  filled_ = true;
  if (isHint) wasHinted = true;
  NotifyListeners();
}

bool DyeArea::Paint(Vec2 local, float growSeconds) {
  const PaletteController* palette =
      GameManager::HasInstance() ? GameManager::Instance()->PaletteController() : nullptr;
  const vx::Color selected = palette ? palette->SelectedColor() : vx::Color::Clear();
  const bool wasFilled = filled_;
  color_ = selected;
  if (wasFilled) {
    if (const GameObject* drop = fillPoint_.Get()) {
      const auto* img = drop->GetComponent<Image>();
      if (img && ColorHex::Format(img->color) == ColorHex::Format(selected)) {
        Log::Info("Same color already");
        return false;
      }
    }
  }
  GameObject* drop = AddDrop(local, color_);
  if (growSeconds <= 0) {
    drop->transform().localScale = {DropScale, DropScale, DropScale};
  } else {
    Tween::DOScale(drop, DropScale, growSeconds);
  }
  return true;
}

GameObject* DyeArea::AddDrop(Vec2 local, vx::Color color) {
  GameObject* self = gameObject();
  // The older of two drops goes; detached first so the count is right within this frame.
  while (self->childCount() >= 2) {
    GameObject* oldest = self->child(0);
    oldest->SetParent(nullptr);
    GameObject::Destroy(oldest);
  }
  GameObject* drop = GameObject::Create("Drop", self);
  RectTransform& t = drop->transform();
  // Anchored at the region's pivot, so the anchored position is the local point itself.
  t.anchorMin = t.anchorMax = self->transform().pivot;
  t.pivot = {0.5f, 0.5f};
  t.sizeDelta = {dropSize, dropSize};
  t.anchoredPosition = local;
  t.localScale = {0, 0, 0};
  auto* img = drop->AddComponent<Image>();
  img->color = color;
  img->raycastTarget = false;
  fillPoint_ = Handle<GameObject>(drop);
  return drop;
}

void DyeArea::PreFill(vx::Color color) {
  color_ = color;
  GameObject* drop = AddDrop({0, 0}, color);
  drop->transform().localScale = {DropScale, DropScale, DropScale};
  filled_ = true;
}

void DyeArea::ToggleHighlight(bool value) {
  if (!fillArea) return;
  Image* img = fillArea;
  Tween::Kill(img);
  const vx::Color target = value ? HighlightColor : baseColor_;
  Tween::To<vx::Color>(img, [img] { return img->color; }, [img](vx::Color c) { img->color = c; }, target,
                       HighlightSeconds);
}

void DyeArea::NotifyListeners() {
  if (onFlagDyed) onFlagDyed();
}

void DyeArea::Tap() {
  if (auto* link = GetComponent<DyeAreaLink>()) {
    link->DyeLinked();
  } else {
    Fill();
  }
}

}  // namespace vx
