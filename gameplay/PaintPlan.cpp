#include "gameplay/PaintPlan.h"

#include "core/GameManager.h"
#include "gameplay/ColorButton.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/FlagTapSurface.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/GameController.h"
#include "gameplay/PaletteController.h"
#include "gameplay/TutorialController.h"
#include "levels/ColorHex.h"
#include "levels/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/input/Raycaster.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/UIManager.h"

#include <string>

namespace vx {

namespace {

ColorButton* SwatchOf(const PaletteController& palette, const std::string& hex, bool matching) {
  for (ColorButton* swatch : palette.colorButtons) {
    if (!swatch->gameObject()->activeInHierarchy()) continue;
    if ((ColorHex::Format(swatch->Color()) == hex) == matching) return swatch;
  }
  return nullptr;
}

}  // namespace

PaintStep PaintPlan::Next(const GameController& controller, bool wrong) {
  PaintStep step;
  const PaletteController* palette = GameManager::Instance()->PaletteController();
  if (controller.preventPlay || !controller.levelData || !controller.ActiveFlag || !palette) return step;
  GameCanvas* canvas = nullptr;
  UIManager::Instance()->TryGetCanvas(canvas);
  if (canvas && canvas->tutorialController && canvas->hintButton &&
      canvas->tutorialController->gameObject()->activeInHierarchy()) {
    step.kind = PaintStep::Kind::HintButton;
    step.target = canvas->hintButton;
    step.screen = RectTransformUtility::WorldRect(step.target).Center();
    return step;
  }
  const LevelData& level = *controller.levelData;
  const auto& areas = controller.ActiveFlag->dyeAreas;
  const std::string selected = ColorHex::Format(palette->SelectedColor());
  for (std::size_t i = 0; i < areas.size() && i < level.correctOrder.size(); ++i) {
    const DyeArea* area = areas[i];
    if (area->wasHinted) continue;
    const std::string correct =
        ColorHex::Format(level.colors[static_cast<std::size_t>(level.correctOrder[i])]);
    const std::string held = ColorHex::Format(area->Color());
    if (wrong ? area->Filled() : (area->Filled() && held == correct)) continue;
    step.region = static_cast<int>(i);
    const bool haveColour = wrong ? selected != correct && palette->SelectedIndex() >= 0 : selected == correct;
    if (!haveColour) {
      ColorButton* swatch = SwatchOf(*palette, correct, !wrong);
      if (!swatch) return PaintStep{};
      step.kind = PaintStep::Kind::Swatch;
      step.target = swatch->gameObject();
      step.screen = RectTransformUtility::WorldRect(step.target).Center();
      return step;
    }
    step.kind = PaintStep::Kind::Region;
    step.target = area->gameObject();
    step.screen = area->TapPoint();
    return step;
  }
  return step;
}

bool PaintPlan::Reachable(const PaintStep& step) {
  if (!step.target) return false;
  const Vec2 at = step.screen;
  for (GameObject* o = FlagTapSurface::Resolve(Raycaster::RaycastTop(at), at); o; o = o->parent()) {
    if (o == step.target) return true;
  }
  return false;
}

}  // namespace vx
