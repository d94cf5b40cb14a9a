#include "rewards/ParticleAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx {

namespace {
Vec2 InsideUnitCircle() {
  for (;;) {
    const Vec2 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}
}  // namespace

void ParticleAnimation::EmitParticle(int amount, int type, std::function<void(int)> onTick) {
  OnTick = std::move(onTick);
  StartRoutine(EmitFlow(amount, type));
}

void ParticleAnimation::EmitParticle(int amount, int type, GameObject* target, std::function<void(int)> onTick) {
  targetPoint = target;
  EmitParticle(amount, type, std::move(onTick));
}

Routine ParticleAnimation::EmitFlow(int amount, int type) {
  const ResourceStore::Builder& prefab = type == 0 ? coinPrefab : hintPrefab;
  if (!prefab) {
    Log::Warning("[ParticleAnimation] no template for type {}", type);
    co_return;
  }
  const float totalDelay = spawnInterval * static_cast<float>(amount) + moveDelay;
  const float lastLanding = totalDelay + moveTime + moveInterval * static_cast<float>(amount);
  const Vec2 centre = RectTransformUtility::WorldPosition(gameObject());
  Handle<ParticleAnimation> self(this);
  for (int i = 0; i < amount; ++i) {
    GameObject* copy = prefab(gameObject());
    if (!copy) continue;
    RectTransformUtility::SetWorldPosition(copy, centre + InsideUnitCircle() * spawnRadius);
    copy->transform().localScale = {0, 0, 0};
    Tween::DOScale(copy, 1.0f, spawnTime).SetEase(spawnEase);
    Tween::DOScale(copy, 0.0f, spawnTime).SetEase(killEase).SetDelay(lastLanding).OnComplete([copy] {
      GameObject::Destroy(copy);
    });
    const Vec2 target = targetPoint ? RectTransformUtility::WorldPosition(targetPoint) : centre;
    Tween::To<Vec2>(
        copy, [copy] { return RectTransformUtility::WorldPosition(copy); },
        [copy](Vec2 p) { RectTransformUtility::SetWorldPosition(copy, p); }, target, moveTime)
        .SetEase(moveEase)
        .SetDelay(totalDelay + moveInterval * static_cast<float>(i))
        .OnComplete([self, i] {
          if (ParticleAnimation* a = self.Get(); a && a->OnTick) a->OnTick(i);
        });
    co_await WaitSeconds(spawnInterval);
  }
  co_await WaitSeconds(lastLanding);
  if (OnComplete) OnComplete();
}

}  // namespace vx
