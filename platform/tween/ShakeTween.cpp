#include "platform/tween/ShakeTween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

ShakeTween::ShakeTween(GameObject* target, Field field, float duration, Vec3 strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut, ShakeRandomness mode)
    : Tween(target, duration),
      object_(target),
      field_(field),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      snapping_(snapping),
      fadeOut_(fadeOut),
      mode_(mode) {}

Vec3 ShakeTween::Read() const {
  const RectTransform& t = object_->transform();
  switch (field_) {
    case Field::Position: return t.localPosition;
    case Field::Scale: return t.localScale;
    case Field::Rotation: return {t.rotation, 0, 0};
  }
  return {};
}

void ShakeTween::Write(Vec3 v) const {
  RectTransform& t = object_->transform();
  switch (field_) {
    case Field::Position: t.localPosition = v; break;
    case Field::Scale: t.localScale = v; break;
    case Field::Rotation: t.rotation = v.x; break;
  }
}

void ShakeTween::Startup() {
  origin_ = Read();
  // One swing per 1/vibrato seconds. Each swing heads roughly back across the origin: the
  // previous direction turned by 180 degrees plus a random deviation.
  const int swings = std::max(2, static_cast<int>(std::lround(vibrato_ * Duration())));
  points_.assign(static_cast<std::size_t>(swings) + 1, Vec3{});
  float angle = Random::Range(0.0f, 360.0f);
  float deviation = 0;
  for (int i = 1; i < swings; ++i) {
    if (i > 1) {
      const float draw = Random::Range(-randomness_, randomness_);
      deviation = mode_ == ShakeRandomness::Harmonic ? (deviation + draw) * 0.5f : draw;
      angle += 180 + deviation;
    }
    const float size = fadeOut_ ? 1 - static_cast<float>(i) / swings : 1;
    const float a = angle * kDegToRad;
    Vec3 p{std::cos(a) * strength_.x * size, std::sin(a) * strength_.y * size, 0};
    if (field_ == Field::Rotation) p = {std::cos(a) * strength_.x * size, 0, 0};
    points_[static_cast<std::size_t>(i)] = p;
  }
}

void ShakeTween::Apply(float eased, std::int64_t /*loop*/) {
  const int segments = static_cast<int>(points_.size()) - 1;
  if (segments < 1) return;
  const float s = std::clamp(eased, 0.0f, 1.0f) * segments;
  const int i = std::min(static_cast<int>(s), segments - 1);
  const float f = s - static_cast<float>(i);
  Vec3 v = origin_ + Lerp(points_[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>(i) + 1], f);
  if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
  Write(v);
}

}  // namespace vx
