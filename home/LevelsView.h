#pragma once
#include "core/GameContext.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace vx {

class GameObject;
class Image;
class LevelPoint;
class ScrollRect;
class Sprite;
class Text;

/// The level path: a fixed set of points relabelled around the current level (completed
/// points before it, locked ones after), the vertical progress bar up to it, and the play
/// and leaderboard actions.
class LevelsView : public Component {
 public:
  /// Distance between two points; the bar is shortened by this for every hidden point.
  static constexpr float PointSpacing = 226;

  /// The game context, handed over by the scene builder (the installed one when none was).
  GameContext* context = nullptr;
  GameContext& Context() const { return context ? *context : GameContext::Current(); }

  ScrollRect* scrollRect = nullptr;
  GameObject* levelListRoot = nullptr;
  Text* playButtonLabel = nullptr;
  std::vector<LevelPoint*> levelPoints;
  Image* progressVerticalFill = nullptr;
  /// The path's line behind the points (optional): it runs from the first shown point to the
  /// last active one, so that it never hangs below level 1 or past a pack's end.
  GameObject* pathTrack = nullptr;
  /// Index of the point that shows the current level.
  int listIntOffset = 3;
  std::shared_ptr<Sprite> lockedSprite, unlockedSprite, completedSprite;

  void Start() override;
  void InitializeView();
  /// Bound to the play button.
  void Play();
  /// Bound to the leaderboard button.
  void Leaderboard();
  /// The world map (a pack's while one is played), to look at the discovered countries.
  void OpenMap();
  /// The race button: a race against a bot.
  void Race();

  /// The point showing the current level, after InitializeView.
  LevelPoint* currentPoint() const;
};

}  // namespace vx
