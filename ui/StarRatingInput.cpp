#include "ui/StarRatingInput.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace vx {

void StarRatingInput::SetRating(int rating) {
  rating_ = rating;
  if (OnRatingChange) OnRatingChange(rating);
  Refresh();
}

void StarRatingInput::Refresh() {
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    GameObject* star = stars[i];
    if (!star || star->childCount() == 0) continue;
    GameObject* filled = star->child(0);
    Tween::Complete(filled);  // a shrink still running hides its star now
    const bool wanted = i < rating_;
    if (!filled->activeSelf()) {
      filled->transform().localScale = {0, 0, 0};
      Tween::DOScale(filled, 1.0f, PopDuration).SetEase(Ease::OutBack);
      filled->SetActive(wanted);
    } else if (!wanted) {
      Tween::DOScale(filled, 0.0f, PopDuration).SetEase(Ease::InBack).OnComplete([filled] {
        filled->SetActive(false);
      });
    }
  }
}

}  // namespace vx
