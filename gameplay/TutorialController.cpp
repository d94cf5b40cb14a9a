#include "gameplay/TutorialController.h"

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace vx {

void TutorialController::Start() { StartRoutine(Flow()); }

Routine TutorialController::Flow() {
  if (backdropImage) backdropImage->color = {0, 0, 0, 0};
  if (cursor) cursor->SetActive(false);
  // About two frames, so that the screen's layout has settled.
  co_await WaitSeconds(2 * Time::deltaTime());
  SetTextLabel(HintText);
  if (hintButton) {
    FocusOnItem(hintButton->gameObject());
    hintTap_ = hintButton->onClick.Subscribe([this] { tutorialProgress = 1; });
  }
  co_await WaitUntil([this] { return tutorialProgress == 1; });
  hintTap_.Reset();
  CancelFocus();
  Prefs::SetInt(PrefKey::TutorialLevel, -1);
  // The dark layer goes with the step.
  gameObject()->SetActive(false);
}

void TutorialController::FocusOnItem(GameObject* item) {
  if (!item) return;
  if (tutorialContent) tutorialContent->SetActive(true);
  focusedItem = item->GetComponent<Canvas>();
  if (!focusedItem) focusedItem = item->AddComponent<Canvas>();
  focusedItem->overrideSorting = true;
  focusedItem->sortingOrder = FocusSortingOrder;
  if (backdrop) {
    backdrop->overrideSorting = true;
    backdrop->sortingOrder = BackdropSortingOrder;
  }
  if (Image* img = backdropImage) {
    Tween::ToAlpha(img, [img] { return img->color; }, [img](Color c) { img->color = c; }, 0.8f, 0.5f);
  }
  if (cursor) {
    cursor->SetActive(true);
    RectTransformUtility::SetWorldPosition(cursor, RectTransformUtility::WorldPosition(item) + Vec2{-110, -10});
    cursor->transform().localScale = {1, 1, 1};
    Tween::DOScale(cursor, 1.1f, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
}

void TutorialController::CancelFocus() {
  if (tutorialContent) tutorialContent->SetActive(false);
  if (cursor) Tween::Kill(cursor);
  if (focusedItem) {
    GameObject::Destroy(focusedItem);
    focusedItem = nullptr;
  }
}

void TutorialController::SetTextLabel(const std::string& text) {
  if (infoLabel) infoLabel->text = text;
}

}  // namespace vx
