#include "skins/SkinCharacter.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "skins/SkinData.h"

#include <cmath>

namespace vx {

SkinCharacter* SkinCharacter::Create(GameObject* parent, std::shared_ptr<const SkinData> skin) {
  GameObject* obj = GameObject::Create("Character", parent);
  obj->transform().sizeDelta = {0, 0};
  auto* character = obj->AddComponent<SkinCharacter>();
  character->skin_ = std::move(skin);
  if (character->skin_ && !character->skin_->gamePrefab.shadow.empty()) {
    GameObject* s = GameObject::Create("Shadow", obj);
    s->transform().sizeDelta = {128 / 1.4f, 40 / 1.4f};
    character->shadow_ = s->AddComponent<Image>();
    character->shadow_->sprite = Sprite::Load(character->skin_->gamePrefab.shadow);
    character->shadow_->raycastTarget = false;
  }
  GameObject* b = GameObject::Create("Body", obj);
  character->body_ = b->AddComponent<Image>();
  character->body_->raycastTarget = false;
  character->Select(character->skin_ ? character->skin_->gamePrefab.defaultAnimation : std::string());
  return character;
}

SkinCharacter* SkinCharacter::Create(GameObject* parent, const SkinData& skin) {
  return Create(parent, std::make_shared<const SkinData>(skin));
}

void SkinCharacter::SetRunning(bool running) {
  running_ = running;
  forced_.clear();
  if (!skin_) return;
  const auto& g = skin_->gamePrefab;
  Select(running ? g.runningAnimation : g.defaultAnimation);
}

void SkinCharacter::FaceLeft(bool left) {
  left_ = left;
  ApplyFacing();
}

void SkinCharacter::PlayShow() {
  if (skin_) Play(skin_->storeAnimation);
}

bool SkinCharacter::Play(std::string_view animation) {
  if (!skin_ || !skin_->gamePrefab.Find(animation)) {
    Log::Warning("[SkinCharacter] no animation {}", animation);
    return false;
  }
  forced_ = std::string(animation);
  Select(forced_);
  return true;
}

void SkinCharacter::Select(const std::string& name) {
  if (!skin_) return;
  const SkinAnimation* anim = skin_->gamePrefab.Find(name);
  if (!anim || anim->frames.empty()) return;
  animation_ = name;
  if (anim == shown_) return;
  shown_ = anim;
  time_ = 0;
  frame_ = -1;
  anim->Place(body_->transform());
  ApplyFacing();
  ShowFrame();
}

void SkinCharacter::ApplyFacing() {
  if (!body_) return;
  // Only the side views are mirrored; the pose on show faces the viewer.
  const bool sideView = skin_ && animation_ != skin_->storeAnimation;
  const bool drawnLeft = skin_ && skin_->gamePrefab.facing == "left";
  const bool mirror = sideView && (left_ != drawnLeft);
  Vec3& s = body_->transform().localScale;
  s.x = std::fabs(s.x) * (mirror ? -1.0f : 1.0f);
}

void SkinCharacter::Update() {
  if (!shown_) return;
  time_ += Time::deltaTime();
  ShowFrame();
}

void SkinCharacter::ShowFrame() {
  if (!shown_ || !body_) return;
  const int f = shown_->FrameAt(time_);
  if (f == frame_) return;
  frame_ = f;
  body_->sprite = Sprite::Load(shown_->frames[static_cast<std::size_t>(f)]);
}

}  // namespace vx
