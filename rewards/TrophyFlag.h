#pragma once
// The flag the player has just painted, shown on the level-complete screen as the level's
// trophy: a picture of the finished flag in a white frame, fitted into a box with its own
// proportions (square, wide and tall flags alike), and the country's name under it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace vx {

class GameObject;
class Image;
class Sprite;
class Text;
struct LevelData;

class TrophyFlag : public Component {
 public:
  /// Frame around the picture on each side, canvas units.
  static constexpr float FramePadding = 22;
  /// Seconds of the frame's pop-in when the screen opens.
  static constexpr float PopInSeconds = 0.45f;

  // ---- Set by the screen's builder ----
  /// The white frame; the picture is its child.
  GameObject* frame = nullptr;
  Image* picture = nullptr;
  Text* nameLabel = nullptr;
  /// Largest size of the picture, canvas units.
  Vec2 box{760, 480};
  /// The frame around the picture on each side.
  float padding = FramePadding;

  /// Draws `level`'s flag in its colours and pops the frame in; hides the frame when the flag
  /// cannot be drawn.
  void Show(const LevelData& level);
  /// The picture's size for a flag of `flagSize` units inside `box`.
  static Vec2 Fit(Vec2 flagSize, Vec2 box);

 private:
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace vx
