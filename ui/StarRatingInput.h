#pragma once
// A row of star buttons. Each star's first child is its "filled" picture: shown with a pop-in
// for the stars up to the rating, shrunk away for the others.
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace vx {

class GameObject;

class StarRatingInput : public Component {
 public:
  static constexpr float PopDuration = 0.2f;

  /// The stars, first to last; set by the builder.
  std::vector<GameObject*> stars;
  /// One listener (assigning replaces it), called with every new rating.
  std::function<void(int)> OnRatingChange;

  int Rating() const { return rating_; }
  /// Bound to star n's button with n (1 for the first star).
  void SetRating(int rating);

  void Awake() override { Refresh(); }

 private:
  void Refresh();
  int rating_ = 0;
};

}  // namespace vx
