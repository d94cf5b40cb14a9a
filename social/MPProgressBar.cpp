#include "social/MPProgressBar.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace vx {

int MPProgressBar::StopFor(int progress) const {
  const int last = std::min(length_, static_cast<int>(stops.size())) - 1;
  return std::clamp(progress, 0, std::max(last, 0));
}

Vec2 MPProgressBar::IconPlace(int stop) const {
  if (stop < 0 || stop >= static_cast<int>(stops.size()) || !stops[static_cast<std::size_t>(stop)]) return {0, 0};
  const Vec2 at = stops[static_cast<std::size_t>(stop)]->transform().anchoredPosition;
  return {at.x, at.y - IconDrop};
}

void MPProgressBar::Initialize(int length) {
  length_ = std::clamp(length, 0, static_cast<int>(stops.size()));
  if (length_ != length) Log::Warning("[MPProgressBar] a track of {} stops has only {}", length, stops.size());
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (stops[i]) stops[i]->SetActive(static_cast<int>(i) < length_);
  }
  if (finishIcon && length_ > 0 && stops[static_cast<std::size_t>(length_ - 1)]) {
    const Vec2 end = stops[static_cast<std::size_t>(length_ - 1)]->transform().anchoredPosition;
    finishIcon->transform().anchoredPosition = {end.x + FinishShift, end.y + FinishRaise};
    finishIcon->transform().localPosition.z = 0;
  }
  if (progressFill) {
    progressFill->transform().sizeDelta.x = 0;
    progressFill->gameObject()->SetActive(false);
  }
}

void MPProgressBar::AddBot(const std::string&) {
  if (icon) icon->transform().anchoredPosition = IconPlace(0);
}

void MPProgressBar::Pop(GameObject* marker, std::function<void()> onReturn) {
  if (!marker) {
    if (onReturn) onReturn();
    return;
  }
  Tween::Kill(marker);
  Tween::DOAnchorPosY(marker, PopDownY, PopSeconds);
  Tween::DOAnchorPosY(marker, PopRestY, PopSeconds).SetDelay(PopSeconds + PopHold).OnStart(std::move(onReturn));
}

void MPProgressBar::ProgressBot(const std::string&, int progress) {
  Handle<MPProgressBar> self(this);
  Pop(winAction, [self, progress] {
    MPProgressBar* me = self.Get();
    // At the end of the track the icon stays where it last stood.
    if (!me || !me->icon || progress >= me->length_) return;
    Tween::DOAnchorPos(me->icon, me->IconPlace(progress), IconMoveSeconds);
  });
}

void MPProgressBar::WrongGuessBot() { Pop(loseAction, nullptr); }

void MPProgressBar::ProgressSelf(int progress) {
  const int stop = StopFor(progress);
  if (progress != stop) Log::Info("[MPProgressBar] progress {} shown at the last stop", progress);
  if (stop < 0 || stop >= static_cast<int>(stops.size()) || !stops[static_cast<std::size_t>(stop)]) return;
  if (progressFill) {
    const float width = stops[static_cast<std::size_t>(stop)]->transform().anchoredPosition.x;
    progressFill->transform().sizeDelta.x = width;
    progressFill->gameObject()->SetActive(width > 0);
  }
  if (stop < static_cast<int>(greenDots.size())) {
    if (Image* dot = greenDots[static_cast<std::size_t>(stop)]) {
      Tween::ToAlpha(dot, [dot] { return dot->color; }, [dot](Color c) { dot->color = c; }, 1, DotFadeSeconds);
    }
  }
}

}  // namespace vx
