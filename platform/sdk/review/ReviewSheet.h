#pragma once
// What the player sees of the simulated review: a small system-style sheet at the bottom of the
// screen, above every canvas of the game, with the app's name, five stars, "Not now" and
// "Submit". Its objects live in the keep-alive set and are made on first use; tests tap them by
// name ("ReviewSheet/Card/Star4", "ReviewSheet/Card/Submit", "ReviewSheet/Card/NotNow").
#include "platform/core/Handle.h"

#include <functional>
#include <vector>

namespace vx {

class Button;
class GameObject;
class Image;

class ReviewSheet {
 public:
  /// Above the advert overlay: the system draws over the app.
  static constexpr int SortingOrder = 32100;
  static constexpr int Stars = 5;

  ~ReviewSheet();

  /// Shows the sheet with no star chosen; `closed` runs once with the stars submitted, or 0
  /// when the player chose "Not now".
  void Show(std::function<void(int stars)> closed);
  /// Closes the sheet as a tap on "Submit" (stars > 0) or "Not now" (0) does.
  void Close(int stars);
  bool IsShowing() const;
  int chosenStars() const { return chosen_; }
  GameObject* root() const { return root_.Get(); }

 private:
  void Build();
  void Choose(int stars);

  Handle<GameObject> root_;
  std::vector<Handle<Image>> stars_;
  Handle<Button> submit_;
  std::function<void(int)> closed_;
  int chosen_ = 0;
};

}  // namespace vx
