#include "gameplay/HowToPlayGuide.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "gameplay/ColorButton.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/GameController.h"
#include "gameplay/PaletteController.h"
#include "levels/ColorHex.h"
#include "levels/LevelData.h"
#include "levels/LevelService.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace vx {

namespace {
GameController* Controller() {
  return GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
}
PaletteController* Palette() {
  return GameManager::HasInstance() ? GameManager::Instance()->PaletteController() : nullptr;
}
bool Settled(const GameObject* obj) {
  return obj && obj->activeInHierarchy() && obj->transform().localScale.x > 0.99f;
}
}  // namespace

bool HowToPlayGuide::ShouldShow() {
  return !LevelService::Instance()->activeFlagPack() && GameManager::GameData().CurrentLevel() == GuidedLevel &&
         !Prefs::HasKey(PrefKey::HowToPlayShown);
}

GameObject* HowToPlayGuide::target() const { return target_.Get(); }

void HowToPlayGuide::Awake() {
  if (group) {
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
  }
}

bool HowToPlayGuide::Ready() const {
  const GameController* c = Controller();
  const PaletteController* palette = Palette();
  if (!c || !c->ActiveFlag || c->preventPlay || !palette) return false;
  if (waitWhileActive && waitWhileActive->activeInHierarchy()) return false;
  if (palette->canvasGroup && palette->canvasGroup->alpha < 0.99f) return false;
  // Every shown swatch has popped in: the hand never points at one still on its way.
  return std::all_of(palette->colorButtons.begin(), palette->colorButtons.end(), [](const ColorButton* b) {
    return !b->gameObject()->activeSelf() || Settled(b->gameObject());
  });
}

bool HowToPlayGuide::PlayerHasPainted() const {
  const GameController* c = Controller();
  if (!c || !c->ActiveFlag) return false;
  const auto& areas = c->ActiveFlag->dyeAreas;
  return std::any_of(areas.begin(), areas.end(), [](const DyeArea* a) { return a->Filled() && !a->wasHinted; });
}

ColorButton* HowToPlayGuide::SwatchToPick() const {
  const GameController* c = Controller();
  PaletteController* palette = Palette();
  if (!c || !c->levelData || !palette) return nullptr;
  const LevelData& level = *c->levelData;
  const auto& areas = c->ActiveFlag->dyeAreas;
  // Never the swatch already picked: "Pick a colour" over the selection ring asks for nothing.
  const int selected = palette->SelectedIndex();
  const ColorButton* ringed = selected >= 0 && selected < static_cast<int>(palette->colorButtons.size())
                                  ? palette->colorButtons[static_cast<std::size_t>(selected)]
                                  : nullptr;
  for (std::size_t i = 0; i < areas.size() && i < level.correctOrder.size(); ++i) {
    if (areas[i]->Filled()) continue;
    const std::string hex = ColorHex::Format(level.colors[static_cast<std::size_t>(level.correctOrder[i])]);
    for (ColorButton* b : palette->colorButtons) {
      if (b != ringed && b->gameObject()->activeSelf() && ColorHex::Format(b->Color()) == hex) return b;
    }
  }
  return nullptr;
}

DyeArea* HowToPlayGuide::RegionToPaint() const {
  const GameController* c = Controller();
  const PaletteController* palette = Palette();
  if (!c || !c->levelData || !palette) return nullptr;
  const LevelData& level = *c->levelData;
  const auto& areas = c->ActiveFlag->dyeAreas;
  const std::string selected = ColorHex::Format(palette->SelectedColor());
  DyeArea* firstOpen = nullptr;
  for (std::size_t i = 0; i < areas.size() && i < level.correctOrder.size(); ++i) {
    if (areas[i]->Filled()) continue;
    if (!firstOpen) firstOpen = areas[i];
    if (ColorHex::Format(level.colors[static_cast<std::size_t>(level.correctOrder[i])]) == selected) return areas[i];
  }
  return firstOpen;
}

void HowToPlayGuide::Listen() {
  const PaletteController* palette = Palette();
  if (!palette) return;
  Handle<HowToPlayGuide> self(this);
  for (ColorButton* b : palette->colorButtons) {
    if (!b->button) continue;
    picks_.push_back(b->button->onClick.Subscribe([self] {
      if (HowToPlayGuide* g = self.Get()) g->picked_ = true;
    }));
  }
}

void HowToPlayGuide::Show() {
  // The label sits in the gap between the flag and the palette, clear of both.
  const GameController* c = Controller();
  const PaletteController* palette = Palette();
  if (bubble && c && c->ActiveFlag && palette) {
    const Rect flag = RectTransformUtility::WorldRect(c->ActiveFlag->gameObject());
    const Rect bar = RectTransformUtility::WorldRect(palette->gameObject());
    const Vec2 at = RectTransformUtility::WorldPosition(bubble);
    RectTransformUtility::SetWorldPosition(bubble, {at.x, (flag.y + bar.y + bar.height) / 2});
  }
  if (hand) {
    hand->transform().localScale = {1, 1, 1};
    Tween::DOScale(hand, PressScale, PressSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  if (group) {
    CanvasGroup* g = group;
    Tween::To<float>(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, FadeSeconds);
  }
}

void HowToPlayGuide::Point(GameObject* at, Vec2 world, const char* text) {
  target_ = Handle<GameObject>(at);
  if (hand) RectTransformUtility::SetWorldPosition(hand, world);
  if (label && label->text != text) label->text = text;
}

void HowToPlayGuide::Finish(bool remember) {
  step_ = Step::Done;
  target_.Reset();
  if (remember) Prefs::SetInt(PrefKey::HowToPlayShown, 1);
  if (hand) Tween::Kill(hand);
  if (!group) {
    gameObject()->SetActive(false);
    return;
  }
  CanvasGroup* g = group;
  Tween::Kill(g);
  GameObject* self = gameObject();
  Tween::To<float>(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, FadeSeconds)
      .OnComplete([self] { self->SetActive(false); });
}

void HowToPlayGuide::Update() {
  if (step_ == Step::Done) return;
  if (PlayerHasPainted()) {
    Finish(true);
    return;
  }
  const GameController* c = Controller();
  if (c && c->preventPlay) {  // a skip or hints finished the flag: nothing left to show
    Finish(false);
    return;
  }
  if (step_ == Step::Waiting) {
    if (!Ready()) return;
    Listen();
    step_ = Step::PickColour;
    Show();
  }
  if (step_ == Step::PickColour && picked_) step_ = Step::TapRegion;
  // Followed every frame: the palette may still glide, and the player may pick another colour.
  ColorButton* swatch = step_ == Step::PickColour ? SwatchToPick() : nullptr;
  // Only the picked colour is still wanted: nothing to pick, straight to the painting.
  if (step_ == Step::PickColour && !swatch) step_ = Step::TapRegion;
  if (step_ == Step::PickColour) {
    Point(swatch->gameObject(), RectTransformUtility::WorldPosition(swatch->gameObject()), PickText);
  } else if (DyeArea* region = RegionToPaint()) {
    Point(region->gameObject(), region->TapPoint(), PaintText);
  }
}

}  // namespace vx
