#include "gameplay/FlagZoom.h"

#include "core/PrefKeys.h"
#include "levels/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/LayoutKit.h"

#include <algorithm>
#include <cmath>

namespace vx {

bool FlagZoom::Offered(const FlagTemplate& t) {
  return std::any_of(t.dyeAreas.begin(), t.dyeAreas.end(), [](const DyeAreaData& d) { return d.tapRadius < OfferedBelow; });
}

float FlagZoom::Zoom() const { return content ? content->transform().localScale.x : 1.0f; }

Vec2 FlagZoom::FlagLocal(Vec2 screen) const {
  return RectTransformUtility::WorldToLocal(content->parent(), screen);
}

void FlagZoom::ZoomAt(Vec2 screen, float factor) {
  if (!content || !content->parent() || factor <= 0) return;
  RectTransform& t = content->transform();
  const float z = Zoom();
  const float next = std::clamp(z * factor, 1.0f, MaxZoom);
  if (std::fabs(next - z) < 1e-4f) return;
  Tween::Kill(content);
  // The content's point under the fingers stays under them.
  const Vec2 q = FlagLocal(screen);
  const Vec2 at = (q - t.anchoredPosition) * (1.0f / z);
  t.localScale = {next, next, 1};
  t.anchoredPosition = q - at * next;
  Clamp();
}

void FlagZoom::Pan(Vec2 screenDelta) {
  if (!content || !content->parent() || Zoom() <= 1.0f) return;
  Tween::Kill(content);
  const Vec2 d = FlagLocal(screenDelta) - FlagLocal({0, 0});
  content->transform().anchoredPosition = content->transform().anchoredPosition + d;
  Clamp();
}

void FlagZoom::Clamp() {
  RectTransform& t = content->transform();
  // The zoomed flag always covers its own place: no page shows beside it.
  const Vec2 half = RectTransformUtility::Size(content->parent()) * 0.5f;
  const float z = Zoom();
  const float rx = half.x * (z - 1), ry = half.y * (z - 1);
  t.anchoredPosition = {std::clamp(t.anchoredPosition.x, -rx, rx), std::clamp(t.anchoredPosition.y, -ry, ry)};
}

void FlagZoom::Reset() {
  if (!content) return;
  Tween::Kill(content);
  Tween::DOScale(content, Vec3{1, 1, 1}, ReturnSeconds).SetEase(Ease::OutQuad);
  Tween::DOAnchorPos(content, {0, 0}, ReturnSeconds).SetEase(Ease::OutQuad);
}

bool FlagZoom::TakesTap(const PointerEvent& e) {
  if (multi_ || e.dragging) return true;
  const double now = Time::unscaledTime();
  const bool zoomed = Zoom() > 1.001f;
  if (zoomed && lastTap_ >= 0 && now - lastTap_ <= DoubleTapSeconds) {
    lastTap_ = -1;
    Reset();
    return true;
  }
  lastTap_ = now;
  return false;
}

float FlagZoom::PinchGap() const {
  if (touches_.size() < 2) return 0;
  auto a = touches_.begin(), b = std::next(a);
  return (a->second - b->second).Length();
}

Vec2 FlagZoom::PinchCentre() const {
  if (touches_.size() < 2) return touches_.empty() ? Vec2{} : touches_.begin()->second;
  auto a = touches_.begin(), b = std::next(a);
  return (a->second + b->second) * 0.5f;
}

void FlagZoom::OnPointerDown(PointerEvent& e) {
  HideHint();
  if (touches_.empty()) multi_ = false;
  touches_[e.pointerId] = e.position;
  if (touches_.size() >= 2) {
    multi_ = true;
    pinchGap_ = PinchGap();
  }
}

void FlagZoom::OnPointerUp(PointerEvent& e) {
  touches_.erase(e.pointerId);
  pinchGap_ = PinchGap();
}

void FlagZoom::OnBeginDrag(PointerEvent& e) {
  touches_[e.pointerId] = e.position;
  // A drag on the flag pans it (or pinches): its release paints nothing.
  e.eligibleForClick = false;
}

void FlagZoom::OnDrag(PointerEvent& e) {
  if (!touches_.count(e.pointerId)) return;
  touches_[e.pointerId] = e.position;
  if (touches_.size() >= 2) {
    const float gap = PinchGap();
    if (pinchGap_ > 1 && gap > 1) ZoomAt(PinchCentre(), gap / pinchGap_);
    pinchGap_ = gap;
    return;
  }
  if (!multi_) Pan(e.delta);
}

void FlagZoom::OnEndDrag(PointerEvent& e) { touches_.erase(e.pointerId); }

void FlagZoom::OnScroll(PointerEvent& e, float amount) {
  if (amount == 0) return;
  HideHint();
  ZoomAt(e.position, std::pow(WheelStep, amount));
}

void FlagZoom::ShowHintOnce() {
  if (!content || !content->parent() || !content->parent()->parent() || Prefs::HasKey(PrefKey::FlagZoomHintShown)) return;
  Prefs::SetInt(PrefKey::FlagZoomHintShown, 1);
  // Beside the flag, not in it: the flag clips what it holds.
  GameObject* flag = content->parent();
  const Rect r = RectTransformUtility::WorldRect(flag);
  Text* hint = LayoutKit::Label("ZoomHint", flag->parent(), "Pinch or scroll to zoom", {0, 0}, {r.width, 48}, 34,
                                LayoutKit::Ink);
  GameObject* obj = hint->gameObject();
  RectTransformUtility::SetWorldPosition(obj, {r.x + r.width / 2, r.y - 34});
  hint_ = Handle<GameObject>(obj);
  DOFade(hint, 0.0f, 0.4f).SetDelay(static_cast<float>(HintSeconds)).OnComplete([obj] { GameObject::Destroy(obj); });
}

void FlagZoom::HideHint() {
  GameObject* obj = hint_.Get();
  if (!obj) return;
  hint_ = Handle<GameObject>();
  if (auto* text = obj->GetComponent<Text>()) {
    Tween::Kill(text);
    DOFade(text, 0.0f, 0.3f).OnComplete([obj] { GameObject::Destroy(obj); });
  }
}

}  // namespace vx
