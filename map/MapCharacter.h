#pragma once
// The player's character on the map: stands idle, or walks in a straight line to a target in
// two seconds playing its running frames.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

#include <memory>

namespace vx {

class GameObject;
class Image;
struct SkinAnimation;
struct SkinData;

class MapCharacter : public Component {
 public:
  static constexpr float WalkSeconds = 2.0f;
  static constexpr float TrailInterval = 0.08f;
  static constexpr float TrailFadeSeconds = 0.6f;
  /// Drawn size of a standing figure without a skin, in map units.
  static constexpr Vec2 DefaultExtent{150, 230};

  std::shared_ptr<const SkinData> skin;
  /// The frame picture, a child placed so the feet stand on the object's position.
  Image* body = nullptr;
  /// Where the trail's footprints are left (the map, under the character); none when null.
  GameObject* trail = nullptr;
  Vec2 startPos;
  /// Zero while idle.
  Vec2 target;
  float lerpTime = 0;
  bool running = false;

  /// Starts the walk to `target`; the answer completes when the walk is over.
  TweenHandle Move(Vec2 walkTarget);
  Vec2 Position() const;
  /// Width and height of the standing figure as drawn (feet at Position()), in map units.
  Vec2 Extent() const;
  void Update() override;

 private:
  void ShowFrame();
  void EmitTrail();
  float trailTime_ = 0;
  const SkinAnimation* shown_ = nullptr;
  int frame_ = -1;
  float animTime_ = 0;
};

}  // namespace vx
