#pragma once
// UI-space particles drawn in their object's place in the canvas order. Units are canvas
// units; angles degrees; times seconds.
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <vector>

namespace vx {

struct Particle {
  Vec2 position;            ///< in the simulation space
  Vec2 velocity;
  float rotation = 0;
  float angularVelocity = 0;
  float startSize = 10;     ///< units, before size over lifetime
  Color startColor = Color::White();
  float startLifetime = 1;
  float remainingLifetime = 1;
  std::uint32_t randomSeed = 0;
  // Set by an attractor while it pulls the particle.
  bool attracted = false;
  Vec2 attractFrom;
  float attractTime = 0;
  float age() const { return startLifetime - remainingLifetime; }
  float normalizedAge() const { return startLifetime > 0 ? age() / startLifetime : 1; }
};

struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT
  MinMax(float lo, float hi) : min(lo), max(hi) {}
};

/// Piecewise-linear colours over 0..1.
struct ParticleGradient {
  std::vector<std::pair<float, Color>> keys;
  Color Evaluate(float t) const;
};

/// Piecewise-linear values over 0..1.
struct ParticleCurve {
  std::vector<std::pair<float, float>> keys;
  float Evaluate(float t) const;
};

struct Burst {
  float time = 0;
  int count = 10;
};

class ParticleSystem : public Graphic {
 public:
  enum class SimulationSpace { Local, World };
  enum class ShapeType { Point, Circle, Cone, Rectangle };

  // ---- Main ----
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startDelay{0};
  MinMax startLifetime{1};
  MinMax startSpeed{300};
  MinMax startSize{30};
  MinMax startRotation{0};
  MinMax startAngularVelocity{0};
  Color startColor = Color::White();
  /// A second start colour: each particle picks a random mix of the two when set.
  bool randomBetweenColors = false;
  Color startColor2 = Color::White();
  int maxParticles = 1000;
  Vec2 gravity{0, 0};  ///< units / s^2
  float drag = 0;      ///< fraction of velocity lost per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;

  // ---- Emission ----
  float rateOverTime = 10;
  std::vector<Burst> bursts;

  // ---- Shape ----
  ShapeType shape = ShapeType::Cone;
  float radius = 0;         ///< circle / cone base
  float angle = 25;         ///< cone half-angle around `direction`
  float direction = 90;     ///< degrees, 90 = up
  Vec2 boxSize{0, 0};       ///< rectangle shape
  bool randomDirection = false;

  // ---- Over lifetime ----
  bool colorOverLifetimeEnabled = false;
  ParticleGradient colorOverLifetime;
  bool sizeOverLifetimeEnabled = false;
  ParticleCurve sizeOverLifetime;

  /// Particle picture; null draws solid squares.
  std::shared_ptr<Sprite> sprite;

  ParticleSystem();

  void Play();
  /// Stops emitting; live particles finish unless `clear`.
  void Stop(bool clear = false);
  void Pause();
  void Clear();
  /// Emits `count` particles now (also while stopped).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  /// Playing, or particles still alive.
  bool IsAlive() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Copies the live particles; returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  /// Replaces the live particles with the first `count` of `in` (dead ones, remaining
  /// lifetime <= 0, are dropped).
  void SetParticles(const std::vector<Particle>& in, int count);
  std::vector<Particle>& particles() { return particles_; }
  /// Current size of a particle after size over lifetime.
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;
  /// Seconds since Play (within one cycle for looping systems).
  float time() const { return time_; }
  /// Simulation space -> world (the object's matrix for local space).
  Affine2 SimulationToWorld() const;

  /// Advances the simulation by `dt` (Update does this every frame).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  void Populate(DrawContext& ctx) override;

  /// Set while an attractor owns this system's particles: they then never die of old age
  /// (the attractor removes each on arrival).
  void SetHeldByAttractor(bool held) { held_ = held; }
  bool heldByAttractor() const { return held_; }

  /// Seeds this system's own generator (tests).
  void SetSeed(std::uint64_t seed) { random_.Seed(seed); }

 private:
  void EmitOne();
  float Sample(const MinMax& m);
  std::vector<Particle> particles_;
  SeededRandom random_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  float emitAccumulator_ = 0;
  std::size_t nextBurst_ = 0;
  bool held_ = false;
};

}  // namespace vx
