#pragma once
// The one guided step of the game: on its level the screen darkens, the hint button stays lit
// above the dark layer with a pulsing hand beside it, and the step ends with the first tap on
// the hint button. Lives inactive in the game screen, which activates it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace vx {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;

class TutorialController : public Component {
 public:
  static constexpr const char* HintText = "USE HINT TO REVEAL A COLOR";
  static constexpr int FocusSortingOrder = 9999;
  static constexpr int BackdropSortingOrder = 9998;

  // ---- Set by the scene ----
  /// The overlay: text panel and pointer.
  GameObject* tutorialContent = nullptr;
  /// The game screen's hint button, the tutorial's target.
  Button* hintButton = nullptr;
  /// The pointing hand.
  GameObject* cursor = nullptr;
  /// The dark layer's own canvas, and its image.
  Canvas* backdrop = nullptr;
  Image* backdropImage = nullptr;
  Text* infoLabel = nullptr;

  /// 0 until the target is tapped, then 1.
  int tutorialProgress = 0;
  /// The canvas lifting the target above the dark layer, while focused.
  Canvas* focusedItem = nullptr;

  void Start() override;

  /// Lifts `item` above the dark layer and points at it.
  void FocusOnItem(GameObject* item);
  void CancelFocus();
  void SetTextLabel(const std::string& text);

 private:
  Routine Flow();
  Subscription hintTap_;
};

}  // namespace vx
