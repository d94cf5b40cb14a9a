#include "platform/ui/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
}

Color ParticleGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      return Lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1);
    }
  }
  return keys.back().second;
}

float ParticleCurve::Evaluate(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      return Lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1);
    }
  }
  return keys.back().second;
}

ParticleSystem::ParticleSystem() : random_(Random::Engine().NextU32()) { raycastTarget = false; }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitAccumulator_ = 0;
  nextBurst_ = 0;
  delayLeft_ = Sample(startDelay);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Pause() {
  if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::IsAlive() const { return playing_ || !particles_.empty(); }

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  particles_.clear();
  count = std::min<int>(count, static_cast<int>(in.size()));
  for (int i = 0; i < count; ++i) {
    if (in[i].remainingLifetime > 0) particles_.push_back(in[i]);
  }
}

float ParticleSystem::Sample(const MinMax& m) {
  if (m.min == m.max) return m.min;
  return random_.Range(m.min, m.max);
}

Affine2 ParticleSystem::SimulationToWorld() const {
  if (simulationSpace == SimulationSpace::World) return Affine2::Identity();
  return RectTransformUtility::WorldMatrix(gameObject());
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Vec2 pos{0, 0};
  float dirDeg = direction;
  switch (shape) {
    case ShapeType::Point:
      break;
    case ShapeType::Circle: {
      const float a = random_.Range(0.0f, 360.0f) * kDeg;
      const float r = radius * std::sqrt(random_.Value());
      pos = {std::cos(a) * r, std::sin(a) * r};
      dirDeg = a / kDeg;
      break;
    }
    case ShapeType::Cone: {
      const float off = random_.Range(-1.0f, 1.0f);
      dirDeg = direction + off * angle;
      // The base is a segment across the direction.
      const float across = (direction + 90) * kDeg;
      const float r = radius * random_.Range(-1.0f, 1.0f);
      pos = {std::cos(across) * r, std::sin(across) * r};
      break;
    }
    case ShapeType::Rectangle:
      pos = {random_.Range(-0.5f, 0.5f) * boxSize.x, random_.Range(-0.5f, 0.5f) * boxSize.y};
      break;
  }
  if (randomDirection) dirDeg = random_.Range(0.0f, 360.0f);
  const float speed = Sample(startSpeed);
  Vec2 vel{std::cos(dirDeg * kDeg) * speed, std::sin(dirDeg * kDeg) * speed};
  if (simulationSpace == SimulationSpace::World) {
    const Affine2 m = RectTransformUtility::WorldMatrix(gameObject());
    pos = m.Apply(pos);
    vel = m.ApplyVector(vel);
  }
  p.position = pos;
  p.velocity = vel;
  p.rotation = Sample(startRotation);
  p.angularVelocity = Sample(startAngularVelocity);
  p.startSize = Sample(startSize);
  p.startColor = randomBetweenColors ? Lerp(startColor, startColor2, random_.Value()) : startColor;
  p.startLifetime = std::max(0.001f, Sample(startLifetime));
  p.remainingLifetime = p.startLifetime;
  p.randomSeed = random_.NextU32();
  particles_.push_back(p);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetimeEnabled) return p.startSize;
  return p.startSize * sizeOverLifetime.Evaluate(p.normalizedAge());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetimeEnabled) return p.startColor;
  const Color g = colorOverLifetime.Evaluate(p.normalizedAge());
  return {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Age and move first, so particles born in this step start where they were emitted.
  const float damp = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1;
  std::size_t w = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (!p.attracted) {
      p.remainingLifetime -= dt;
      if (held_ && p.remainingLifetime < 0.001f) {
        // Held for an attractor: keep ageing without dying.
        p.startLifetime += 0.001f - p.remainingLifetime;
        p.remainingLifetime = 0.001f;
      }
      if (p.remainingLifetime <= 0) continue;
      p.velocity = (p.velocity + gravity * dt) * damp;
      p.position = p.position + p.velocity * dt;
      p.rotation += p.angularVelocity * dt;
    }
    if (w != i) particles_[w] = p;
    ++w;
  }
  particles_.resize(w);

  if (!playing_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  const float before = time_;
  time_ += dt;
  if (rateOverTime > 0) {
    const float end = std::min(time_, duration);
    if (end > before) {
      emitAccumulator_ += (end - before) * rateOverTime;
      const int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= n;
      Emit(n);
    }
  }
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_ && bursts[nextBurst_].time <= duration) {
    Emit(bursts[nextBurst_].count);
    ++nextBurst_;
  }
  if (time_ >= duration) {
    if (looping && duration > 0) {
      time_ = std::fmod(time_, duration);
      nextBurst_ = 0;
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
        Emit(bursts[nextBurst_].count);
        ++nextBurst_;
      }
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Populate(DrawContext& ctx) {
  if (particles_.empty()) return;
  // Simulation space -> output pixels.
  Affine2 m = ctx.matrix;
  if (simulationSpace == SimulationSpace::World) {
    m = ctx.matrix * RectTransformUtility::WorldMatrix(gameObject()).Inverse();
  }
  const Texture* tex = sprite ? &sprite->texture() : nullptr;
  const float scale = m.UniformScale();
  const Color tint = DrawColor(ctx.alpha);
  static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (const Particle& p : particles_) {
    const Color pc = CurrentColor(p);
    const Color8 col = Color8::From({pc.r * tint.r, pc.g * tint.g, pc.b * tint.b, pc.a * tint.a});
    if (col.a == 0) continue;
    const float half = CurrentSize(p) * 0.5f * scale;
    if (half <= 0) continue;
    const Vec2 c = m.Apply(p.position);
    // Rotation in pixel space (y down): counter-clockwise on screen.
    const float a = -p.rotation * kDeg;
    const float cs = std::cos(a) * half, sn = std::sin(a) * half;
    Vertex* v = ctx.list.AddTriangles(tex, 4, kQuad, 6);
    v[0] = {c.x - cs + sn, c.y - sn - cs, col, 0, 0};
    v[1] = {c.x + cs + sn, c.y + sn - cs, col, 1, 0};
    v[2] = {c.x + cs - sn, c.y + sn + cs, col, 1, 1};
    v[3] = {c.x - cs - sn, c.y - sn + cs, col, 0, 1};
  }
}

}  // namespace vx
