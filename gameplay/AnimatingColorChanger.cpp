#include "gameplay/AnimatingColorChanger.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace vx {

ColorWave::Sample ColorWave::At(float x, double t) const {
  // y / verticalMultiplier is the wave's sine itself; taken directly it stays defined for a
  // flat wave (multiplier 0).
  const double wave = std::sin(static_cast<double>(movementSpeed) * (t + static_cast<double>(x) / 100.0));
  Sample s;
  s.y = static_cast<float>(verticalMultiplier * wave);
  const float k = std::clamp(static_cast<float>(std::sin(wave) * 0.5 + 0.5), 0.0f, 1.0f);
  s.color = {StartColor.r + (EndColor.r - StartColor.r) * k, StartColor.g + (EndColor.g - StartColor.g) * k,
             StartColor.b + (EndColor.b - StartColor.b) * k, StartColor.a + (EndColor.a - StartColor.a) * k};
  return s;
}

void ColorWave::Update() {
  const double t = Time::time();
  GameObject* self = gameObject();
  for (std::size_t i = 0; i < self->childCount(); ++i) {
    choosenChild = self->child(i);
    Vec3& p = choosenChild->transform().localPosition;
    const Sample s = At(p.x, t);
    p = {p.x, s.y, p.z};
    if (auto* graphic = choosenChild->GetComponent<Graphic>()) WriteColor(*graphic, s.color);
  }
  choosenChild = nullptr;
}

void AnimatingColorChanger::ColorBlock::ApplyTo(Graphic& graphic) const { graphic.color = color; }

void AnimatingColorChanger::WriteColor(Graphic& graphic, Color color) {
  block_.color = color;
  block_.ApplyTo(graphic);
}

}  // namespace vx
