#include "ui/BasicModal.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Letterbox.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace vx {

bool BasicModal::IsActive() const { return gameObject()->activeSelf(); }

float BasicModal::SlideFromY() {
  const Engine* e = Engine::CurrentOrNull();
  const float extra = e ? (e->referenceSize().y - Letterbox::Design.y) / 2 : 0;
  return OffscreenY - std::max(0.0f, extra);
}

void BasicModal::FadeBackdrop(float to) {
  fade_.Kill();
  if (!backdrop) return;
  Image* img = backdrop;
  fade_ = Tween::ToAlpha(
      img, [img] { return img->color; }, [img](Color c) { img->color = c; }, to, FadeDuration);
}

void BasicModal::Show() {
  if (willDismiss_) return;
  gameObject()->SetActive(true);
  FadeBackdrop(backdropAlpha);
  if (modal) {
    slide_.Kill();
    modal->transform().localPosition.y = SlideFromY();
    slide_ = Tween::DOLocalMoveY(modal, 0, SlideDuration).SetEase(Ease::OutBack);
  }
  if (OnToggle) OnToggle(false);
}

void BasicModal::Hide() {
  if (willDismiss_) return;
  willDismiss_ = true;
  FadeBackdrop(0);
  slide_.Kill();
  if (modal) {
    // The panel may live outside this object; the callback must not outlive the modal.
    Handle<BasicModal> self(this);
    slide_ = Tween::DOLocalMoveY(modal, SlideFromY(), SlideDuration)
                 .SetEase(Ease::OutBack)
                 .OnComplete([self] {
                   if (self) self->Deactivate();
                 });
  } else {
    // Real time, so that a modal closed while the game is paused (time scale 0) still goes.
    slide_ = Tween::DelayedCall(this, SlideDuration, [this] { Deactivate(); }, /*unscaled=*/true);
  }
  if (OnToggle) OnToggle(true);
}

void BasicModal::Deactivate() {
  gameObject()->SetActive(false);
  willDismiss_ = false;
}

}  // namespace vx
