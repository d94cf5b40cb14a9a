#include "platform/ui/UiTweens.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Slider.h"

namespace vx {

TweenHandle DOFade(Graphic* g, float endAlpha, float duration) {
  return Tween::To<float>(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

TweenHandle DOFade(CanvasGroup* cg, float endAlpha, float duration) {
  return Tween::To<float>(
      cg, [cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, endAlpha, duration);
}

TweenHandle DOColor(Graphic* g, Color endValue, float duration) {
  return Tween::To<Color>(
      g, [g] { return g->color; }, [g](Color c) { g->color = c; }, endValue, duration);
}

TweenHandle DOFillAmount(Image* img, float endValue, float duration) {
  return Tween::To<float>(
      img, [img] { return img->fillAmount; }, [img](float f) { img->fillAmount = Clamp01(f); },
      endValue, duration);
}

TweenHandle DOValue(Slider* s, float endValue, float duration) {
  return Tween::To<float>(
      s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, endValue, duration);
}

namespace {
Vec3 CanvasWorld(GameObject& obj) {
  const Vec2 p = RectTransformUtility::WorldPosition(&obj);
  return {p.x, p.y, obj.transform().localPosition.z};
}
void SetCanvasWorld(GameObject& obj, Vec3 p) {
  RectTransformUtility::SetWorldPosition(&obj, {p.x, p.y});
  obj.transform().localPosition.z = p.z;
}
}  // namespace

void RegisterCanvasWorldPositions() { Tween::SetWorldPositionAccess({&CanvasWorld, &SetCanvasWorld}); }

}  // namespace vx
