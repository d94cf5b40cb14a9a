#pragma once
// The first level's guide for a new player: a hand pointing at a swatch ("Pick a colour"), then
// at a region that wants the picked colour ("Tap to paint"). It goes with the player's first
// paint and never shows again. It only points: every tap passes through it to the game.
// Lives inactive in the game screen, which activates it; it waits for the palette to settle
// and for the hint tutorial, should that run on the same level, to end.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <utility>
#include <vector>

namespace vx {

class Button;
class CanvasGroup;
class ColorButton;
class DyeArea;
class GameObject;
class Text;

class HowToPlayGuide : public Component {
 public:
  static constexpr const char* PickText = "Pick a colour";
  static constexpr const char* PaintText = "Tap to paint";
  static constexpr int GuidedLevel = 1;
  static constexpr float FadeSeconds = 0.25f;
  static constexpr float PressSeconds = 0.45f;
  static constexpr float PressScale = 0.86f;

  enum class Step { Waiting, PickColour, TapRegion, Done };

  // ---- Set by the scene ----
  /// The pointing hand; its pivot is the fingertip.
  GameObject* hand = nullptr;
  /// The pill holding the label, placed between the flag and the palette.
  GameObject* bubble = nullptr;
  Text* label = nullptr;
  /// The whole guide's opacity; never blocks taps.
  CanvasGroup* group = nullptr;
  /// Shown while this is active (the hint tutorial): the guide waits.
  GameObject* waitWhileActive = nullptr;

  /// A new player on the main list's first level who has not been through the guide.
  static bool ShouldShow();

  Step step() const { return step_; }
  /// Where the fingertip points now (world units), and at what.
  GameObject* target() const;

  void Awake() override;
  void Update() override;

 private:
  bool Ready() const;
  /// A swatch other than the selected one whose colour an open region wants, else null.
  ColorButton* SwatchToPick() const;
  /// An open region that wants the selected colour, else the first open one.
  DyeArea* RegionToPaint() const;
  bool PlayerHasPainted() const;
  void Point(GameObject* at, Vec2 world, const char* text);
  void Show();
  void Finish(bool remember);
  void Listen();

  Step step_ = Step::Waiting;
  Handle<GameObject> target_;
  bool picked_ = false;
  /// The swatches' taps this guide listens to.
  std::vector<Subscription> picks_;
};

}  // namespace vx
