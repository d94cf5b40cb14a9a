#pragma once
// Tweens of canvas widgets, made through their target (they die with it):
//
//   DOFade(backdrop, 0.5f, 0.4f);              // Image or Text alpha
//   DOFade(panelGroup, 0.0f, 0.3f).SetEase(Ease::InBack);
//   DOFillAmount(progress, 1.0f, 0.6f);
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace vx {

class Graphic;
class Image;
class CanvasGroup;
class Slider;

/// Alpha of an image or text label.
TweenHandle DOFade(Graphic* graphic, float endAlpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float endAlpha, float duration);
TweenHandle DOColor(Graphic* graphic, Color endValue, float duration);
TweenHandle DOFillAmount(Image* image, float endValue, float duration);
TweenHandle DOValue(Slider* slider, float endValue, float duration);

/// Makes the tween library's world moves (DOMove) use canvas world positions. Done on start-up
/// by the canvas layer; safe to call again.
void RegisterCanvasWorldPositions();

}  // namespace vx
