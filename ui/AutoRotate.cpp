#include "ui/AutoRotate.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>
#include <numbers>

namespace vx {

void AutoRotate::Awake() { restScale_ = transform().localScale; }

void AutoRotate::Update() {
  Vec3 step = axis * (speed * Time::deltaTime() * DegreesPerUnit);
  if (stepsPerSecond > 0) {
    pending_ = pending_ + step;
    sinceStep_ += Time::deltaTime();
    if (sinceStep_ < 1 / stepsPerSecond) return;
    // Whole steps only, so the steps stay evenly spaced whatever the frame times.
    sinceStep_ = std::fmod(sinceStep_, 1 / stepsPerSecond);
    step = pending_;
    pending_ = {0, 0, 0};
  }
  if (step == Vec3{0, 0, 0}) return;
  angles_ = angles_ + step;
  auto& t = transform();
  t.rotation += step.z;
  if (axis.x != 0 || axis.y != 0 || angles_.x != 0 || angles_.y != 0) {
    constexpr float kRad = std::numbers::pi_v<float> / 180;
    t.localScale.x = restScale_.x * std::cos(angles_.y * kRad);
    t.localScale.y = restScale_.y * std::cos(angles_.x * kRad);
  }
}

}  // namespace vx
