#pragma once
// A skin's 2D character: plays the skin's frame animations on an image standing on its feet
// at the object's position. Standing plays the idle loop, SetRunning(true) the walk cycle;
// PlayShow() switches to the pose on show (front view). FaceLeft mirrors the side view.
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace vx {

class GameObject;
class Image;
struct SkinAnimation;
struct SkinData;

class SkinCharacter : public Component {
 public:
  /// Height of the character in its own units before the object's scale.
  static constexpr float CharacterHeight = 110;

  /// A new child of `parent` named "Character" wearing `skin` (its shadow and body as children).
  static SkinCharacter* Create(GameObject* parent, std::shared_ptr<const SkinData> skin);
  static SkinCharacter* Create(GameObject* parent, const SkinData& skin);

  /// Walk cycle while set, idle otherwise (unless a named animation was asked for).
  void SetRunning(bool running);
  bool running() const { return running_; }
  /// Mirrors the side view so the character looks to the left.
  void FaceLeft(bool left);
  bool facingLeft() const { return left_; }
  /// Plays the skin's animation on show.
  void PlayShow();
  /// Plays an animation of the skin by name; false (and a log line) when the skin has none.
  bool Play(std::string_view animation);

  const SkinData* skin() const { return skin_.get(); }
  /// Name of the animation on screen.
  const std::string& animation() const { return animation_; }
  /// Index of the frame on screen, -1 before the first.
  int frame() const { return frame_; }
  Image* body() const { return body_; }

  void Update() override;

 private:
  void Select(const std::string& name);
  void ApplyFacing();
  void ShowFrame();

  std::shared_ptr<const SkinData> skin_;
  Image* body_ = nullptr;
  Image* shadow_ = nullptr;
  std::string animation_;
  std::string forced_;  ///< named animation overriding idle/running; empty when none
  const SkinAnimation* shown_ = nullptr;
  bool running_ = false;
  bool left_ = false;
  int frame_ = -1;
  float time_ = 0;
};

}  // namespace vx
