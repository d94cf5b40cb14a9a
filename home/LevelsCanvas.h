#pragma once
#include "core/GameContext.h"
#include "ui/CanvasController.h"

namespace vx {

class Button;
class GameObject;
class HomeCanvas;
class HomeSideButton;
class LevelsView;

/// The level path screen of the levels page, with its side buttons (explore, leaderboard,
/// back to the main path while a flag pack is played).
class LevelsCanvas : public CanvasController {
 public:
  static constexpr float LeaveDistance = 1200;
  static constexpr float LeaveDuration = 0.75f;
  static constexpr float ReturnDelay = 0.5f;
  static constexpr float ReturnDuration = 1.0f;

  /// The game context, handed over by the scene builder (the installed one when none was).
  GameContext* context = nullptr;
  GameContext& Context() const { return context ? *context : GameContext::Current(); }

  GameObject* leaderboardButton = nullptr;
  /// Opens a race; shown with the leaderboard button.
  GameObject* raceButton = nullptr;
  /// The moving block that holds the path.
  GameObject* levelsTransform = nullptr;
  LevelsView* levelsView = nullptr;
  GameObject* worldMapButton = nullptr;
  /// Opens the world map; its place is the back-to-main button's, so it shows while that one does not.
  GameObject* mapButton = nullptr;
  Button* playButton = nullptr;
  HomeSideButton* exploreButton = nullptr;

  void Start() override;
  /// Shows the leaderboard and race buttons only when the leaderboard is on.
  void UpdateView();
  /// Leaves the active flag pack for the main path; the play button is blocked while the path
  /// slides out.
  void GetBackToWorldMap();

 private:
  HomeCanvas* homeCanvas_ = nullptr;
};

}  // namespace vx
