#include "ui/ScrollViewFocusFunctions.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace vx {

Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const ScrollRect& scrollView, Vec2 focusPoint) {
  Vec2 result = scrollView.normalizedPosition();
  const GameObject* content = scrollView.content;
  if (!content || !content->parent()) return result;
  const Vec2 viewport = RectTransformUtility::Size(content->parent());
  const Vec2 size = RectTransformUtility::Size(content);
  const Vec3& scale = content->transform().localScale;
  auto axis = [](float focus, float s, float contentSize, float viewSize, float& out) {
    const float scaled = contentSize * s;
    if (viewSize < scaled) out = std::clamp((focus * s - viewSize * 0.5f) / (scaled - viewSize), 0.0f, 1.0f);
  };
  if (scrollView.horizontal) axis(focusPoint.x, scale.x, size.x, viewport.x, result.x);
  if (scrollView.vertical) axis(focusPoint.y, scale.y, size.y, viewport.y, result.y);
  return result;
}

Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const ScrollRect& scrollView,
                                                              const GameObject& item, Vec2 customOffset) {
  const GameObject* content = scrollView.content;
  if (!content) return scrollView.normalizedPosition();
  const Vec2 centre = RectTransformUtility::LocalRect(&item).Center();
  const Vec2 world = RectTransformUtility::WorldMatrix(&item).Apply(centre);
  Vec2 local = RectTransformUtility::WorldToLocal(content, world);
  const Vec2 size = RectTransformUtility::Size(content);
  const Vec2 pivot = content->transform().pivot;
  local.x += size.x * pivot.x + customOffset.x;
  local.y += size.y * pivot.y + customOffset.y;
  return CalculateFocusedScrollPosition(scrollView, local);
}

void ScrollViewFocusFunctions::FocusAtPoint(ScrollRect& scrollView, Vec2 focusPoint) {
  scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollViewFocusFunctions::FocusOnItem(ScrollRect& scrollView, const GameObject& item) {
  FocusOnItemWithOffset(scrollView, item, {0, 0});
}

void ScrollViewFocusFunctions::FocusOnItemWithOffset(ScrollRect& scrollView, const GameObject& item, Vec2 offset) {
  scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item, offset));
}

Routine ScrollViewFocusFunctions::FocusAtPointCoroutine(ScrollRect* scrollView, Vec2 focusPoint, float speed) {
  return Animate(scrollView, CalculateFocusedScrollPosition(*scrollView, focusPoint), speed);
}

Routine ScrollViewFocusFunctions::FocusOnItemCoroutine(ScrollRect* scrollView, const GameObject* item, float speed) {
  return Animate(scrollView, CalculateFocusedScrollPosition(*scrollView, *item, {0, 0}), speed);
}

Routine ScrollViewFocusFunctions::Animate(ScrollRect* scrollView, Vec2 target, float speed) {
  Handle<ScrollRect> view(scrollView);
  const Vec2 start = scrollView->normalizedPosition();
  float t = 0;
  while (t < 1) {
    const float k = 1 - (1 - t) * (1 - t);
    view->SetNormalizedPosition({start.x + (target.x - start.x) * k, start.y + (target.y - start.y) * k});
    co_await NextFrame();
    if (!view) co_return;
    t += speed * Time::unscaledDeltaTime();
  }
  view->SetNormalizedPosition(target);
}

}  // namespace vx
