#include "map/MapCharacter.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTweens.h"
#include "skins/SkinData.h"

#include <cmath>

namespace vx {

Vec2 MapCharacter::Position() const { return transform().anchoredPosition; }

Vec2 MapCharacter::Extent() const {
  const SkinAnimation* idle = skin ? skin->gamePrefab.Find(skin->gamePrefab.defaultAnimation) : nullptr;
  if (!idle || idle->size.x <= 0 || idle->size.y <= 0) return DefaultExtent;
  const float ppu = idle->pixelsPerUnit > 0 ? idle->pixelsPerUnit : 1;
  const Vec3 scale = transform().localScale;
  return {idle->size.x / ppu * std::fabs(scale.x), idle->size.y / ppu * std::fabs(scale.y)};
}

TweenHandle MapCharacter::Move(Vec2 walkTarget) {
  running = true;
  startPos = Position();
  target = walkTarget;
  // The side view faces right; mirroring turns it towards the target.
  if (body) {
    Vec3& s = body->transform().localScale;
    const bool facesRight = !skin || skin->gamePrefab.facing != "left";
    const bool left = walkTarget.x < startPos.x;
    s.x = std::fabs(s.x) * ((left == facesRight) ? -1.0f : 1.0f);
  }
  return Tween::DelayedCall(this, WalkSeconds, {}, true);
}

void MapCharacter::Update() {
  if (!(target == Vec2{})) {
    lerpTime += Time::deltaTime();
    if (lerpTime > WalkSeconds) {
      transform().anchoredPosition = target;
      target = {};
      running = false;
    } else {
      transform().anchoredPosition = startPos + (target - startPos) * Clamp01(lerpTime / WalkSeconds);
    }
    EmitTrail();
  }
  ShowFrame();
}

void MapCharacter::EmitTrail() {
  if (!trail) return;
  trailTime_ += Time::deltaTime();
  if (trailTime_ < TrailInterval) return;
  trailTime_ -= TrailInterval;
  static const std::shared_ptr<Sprite> dot = Sprite::Circle(32);
  GameObject* step = GameObject::Create("Footprint", trail);
  step->transform().anchoredPosition = Position();
  step->transform().sizeDelta = {18, 18};
  auto* image = step->AddComponent<Image>();
  image->sprite = dot;
  image->color = {1, 1, 1, 0.8f};
  image->raycastTarget = false;
  DOFade(image, 0, TrailFadeSeconds).OnComplete([step] { GameObject::Destroy(step); });
}

void MapCharacter::ShowFrame() {
  if (!skin || !body) return;
  const MapCharacterData& g = skin->gamePrefab;
  const SkinAnimation* anim = g.Find(running ? g.runningAnimation : g.defaultAnimation);
  if (!anim || anim->frames.empty()) return;
  if (anim != shown_) {
    shown_ = anim;
    animTime_ = 0;
    frame_ = -1;
    anim->Place(body->transform());
  } else {
    animTime_ += Time::deltaTime();
  }
  const int f = anim->FrameAt(animTime_);
  if (f != frame_) {
    frame_ = f;
    body->sprite = Sprite::Load(anim->frames[static_cast<std::size_t>(f)]);
  }
}

}  // namespace vx
