#include "ui/ConfettiBurst.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ParticleSystem.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <iterator>
#include <string>
#include <string_view>

namespace vx {

GameObject* ConfettiBurst::Build(GameObject* parent) const {
  using namespace LayoutKit;
  GameObject* group = Child("Confetti", parent, at, {10, 10});
  static constexpr std::string_view kPieces[] = {"UI/Confetti/Confetti_Rect", "UI/Confetti/Confetti_Star",
                                                 "UI/Confetti/Confetti_Circle"};
  static constexpr Color kColours[][2] = {{{1.0f, 0.35f, 0.40f, 1}, {1.0f, 0.79f, 0.24f, 1}},
                                          {{0.25f, 0.55f, 1.0f, 1}, {0.24f, 0.77f, 0.43f, 1}},
                                          {{0.56f, 0.42f, 1.0f, 1}, {1.0f, 0.44f, 0.71f, 1}}};
  for (std::size_t i = 0; i < std::size(kPieces); ++i) {
    auto* ps = Child("Pieces_" + std::to_string(i), group, {0, 0}, {10, 10})->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, piecesPerKind}};
    ps->shape = ParticleSystem::ShapeType::Rectangle;
    ps->boxSize = {width, 40};
    ps->direction = 90;
    ps->angle = 60;
    ps->startSpeed = MinMax(500, maxSpeed);
    ps->startLifetime = MinMax(1.6f, 2.4f);
    ps->startSize = MinMax(26, 44);
    ps->startRotation = MinMax(0, 360);
    ps->startAngularVelocity = MinMax(-240, 240);
    ps->gravity = {0, -1400};
    ps->drag = 0.8f;
    ps->randomBetweenColors = true;
    ps->startColor = kColours[i][0];
    ps->startColor2 = kColours[i][1];
    ps->maxParticles = maxParticles;
    ps->sprite = UiArt::Load(kPieces[i]);
    ps->raycastTarget = false;
  }
  group->SetActive(false);
  return group;
}

}  // namespace vx
