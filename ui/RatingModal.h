#pragma once
// The game's own rating request: five stars and a rate button. Rating ends the prompting for
// good ("ReviewShown"); four or five stars go on to the platform's review sheet.
#include "ui/BasicModal.h"

#include <string_view>

namespace vx {

class Button;
class GameObject;
class StarRatingInput;

class RatingModal : public BasicModal {
 public:
  /// Stored preference: 1 once the player has rated here.
  /// Ratings above this go on to the store review.
  static constexpr int StoreReviewAbove = 3;

  Button* rateButton = nullptr;
  StarRatingInput* rateInput = nullptr;

  /// Bound to the rate button.
  void Rate();
  /// Bound to the close control: closed without a rating.
  void Dismiss();
  void OnEnable() override;

  /// The modal, hidden, laid out over the whole of `parent`.
  static RatingModal* Build(GameObject* parent);
};

}  // namespace vx
