#include "gameplay/FlagController.h"

#include "core/GameManager.h"
#include "gameplay/DyeArea.h"
#include "gameplay/GameController.h"
#include "gameplay/PaletteController.h"
#include "levels/ColorHex.h"
#include "levels/LevelData.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace vx {

namespace {
GameController* Controller() {
  return GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
}
bool IsPainted(const Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f; }
}  // namespace

std::vector<bool> FlagController::areaDyed() const {
  std::vector<bool> out;
  out.reserve(dyeAreas.size());
  for (const DyeArea* a : dyeAreas) out.push_back(a->Filled());
  return out;
}

std::vector<Color> FlagController::Colors() const {
  std::vector<Color> out;
  out.reserve(dyeAreas.size());
  for (const DyeArea* a : dyeAreas) out.push_back(a->Color());
  return out;
}

void FlagController::Awake() {
  // Wired at creation rather than on the first frame: a tap delivered in the scene's first
  // frame (input runs before the first-frame steps) must still complete the flag, and so must
  // replayed hints that leave no region open.
  for (DyeArea* area : dyeAreas) area->onFlagDyed = [this] { OnFlagDyed(); };
  // Taken now, before anything paints this flag: every paint (replayed hints, a first-frame
  // tap) records the flag's own colours as the kept paint.
  const GameController* controller = Controller();
  if (controller && controller->levelData &&
      GameController::SessionProgressLevel() == controller->levelData->assetName && GameController::SessionProgress()) {
    keptPaint_ = *GameController::SessionProgress();
  }
}

void FlagController::Start() {
  bool restored = false;
  for (std::size_t i = 0; i < dyeAreas.size(); ++i) {
    if (!dyeAreas[i]->onFlagDyed) dyeAreas[i]->onFlagDyed = [this] { OnFlagDyed(); };
    // A region painted since creation (a replayed hint, a tap) keeps that paint.
    if (dyeAreas[i]->Filled() || i >= keptPaint_.size() || !IsPainted(keptPaint_[i])) continue;
    dyeAreas[i]->PreFill(keptPaint_[i]);
    restored = true;
  }
  keptPaint_.clear();
  // Records the whole paint again, and judges a flag the restore completed (a tap in the
  // first frame, checked before the restore, may have left only the kept regions open).
  if (restored) OnFlagDyed();
}

void FlagController::OnFlagDyed() {
  GameController::SessionProgress() = Colors();
  if (const GameController* c = Controller(); c && c->levelData) {
    GameController::SessionProgressLevel() = c->levelData->assetName;
  }
  for (const DyeArea* a : dyeAreas) {
    if (!a->Filled()) return;
  }
  GameController* controller = Controller();
  if (!controller || !controller->levelData) return;
  controller->preventPlay = true;
  GameManager::SetGameState(GameState::Finished);
  // Counted and saved before any animation, so quitting now keeps the win.
  if (controller->levelData->CompareColors(Colors())) controller->IncrementLevel();
  Invoke("CompletionStep", JudgeDelay, [this] { CompletionStep(); });
}

void FlagController::CompletionStep() {
  GameController* controller = Controller();
  if (!controller) return;
  controller->preventPlay = true;
  auto verdict = [this] {
    GameController* c = Controller();
    if (!c || !c->levelData) return;
    if (c->levelData->CompareColors(Colors())) {
      c->NextLevel();
    } else {
      c->GameOver();
    }
  };
  if (!flagLayout) {
    Invoke("Verdict", OutlineFadeDelay + OutlineFadeSeconds, verdict);
    return;
  }
  Image* outline = flagLayout;
  Tween::ToAlpha(outline, [outline] { return outline->color; }, [outline](Color c) { outline->color = c; }, 0,
                 OutlineFadeSeconds)
      .SetDelay(OutlineFadeDelay)
      .OnComplete(verdict);
}

void FlagController::DyeAll() {
  GameController* controller = Controller();
  PaletteController* palette = GameManager::Instance()->PaletteController();
  if (!controller || !controller->levelData || !palette) return;
  const LevelData& level = *controller->levelData;
  // The flag is judged at its last empty region: the regions already painted, wrong ones
  // among them, are put right first, so the skip always ends on a correct flag.
  const std::vector<bool> painted = areaDyed();
  for (const bool paintedPass : {true, false}) {
    for (std::size_t i = 0; i < dyeAreas.size() && i < level.correctOrder.size(); ++i) {
      if (painted[i] != paintedPass) continue;
      const int index = level.correctOrder[i];
      if (index < 0 || index >= static_cast<int>(level.colors.size())) continue;
      palette->UpdateSelectedColor(ColorHex::Format(level.colors[static_cast<std::size_t>(index)]));
      dyeAreas[i]->Fill(true);
    }
  }
}

}  // namespace vx
