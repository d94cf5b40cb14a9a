#pragma once
// The leaderboard scene's screen. Normally it shows the games service's rows (placeholders
// until they come), the player's row highlighted and scrolled into view; entered with the
// scene parameter "transition" it replays the player's climb over the saved neighbourhood.
#include "core/LeaderboardData.h"
#include "ui/CanvasController.h"

#include <functional>
#include <vector>

namespace vx {

class GameObject;
class LeaderboardEntry;
class LeaderboardTransition;
class ScrollRect;

class LeaderboardCanvas : public CanvasController {
 public:
  static constexpr float FocusDelay = 0.1f;
  static constexpr float FocusSpeed = 5.0f;
  /// Rows shown of a longer answer; the player's own row is added when it lies further down.
  static constexpr std::size_t MaxRows = 100;
  /// The scene parameter that asks for the climb.
  static constexpr const char* TransitionParam = "transition";

  // ---- Set by the scene ----
  GameObject* content = nullptr;
  ScrollRect* scrollRect = nullptr;
  /// Makes one row under the given parent (the row template).
  std::function<LeaderboardEntry*(GameObject* parent)> entryPrefab;
  /// Placeholder rows shown until the data arrives.
  std::vector<GameObject*> ghostLoadingObjs;
  LeaderboardTransition* transition = nullptr;
  /// Tells a player who has no row yet how to get one; shown when the answer holds none.
  GameObject* noRowNotice = nullptr;

  /// Chooses the mode from the scene parameters and clears them.
  void Start() override;
  /// The back control: to the screen the leaderboard was opened from (painting again when it
  /// was the game screen, else home).
  void Back();
  /// The rows built so far, in list order.
  const std::vector<LeaderboardEntry*>& entries() const { return entries_; }

  /// The normal view's rows once the service answered.
  void ShowRows(const std::vector<LeaderboardData>& rows);
  /// Only the rows in the list's view draw their card and texts: a row's texts are drawn anew
  /// for each new row, and most of a long list lies out of view.
  void LateUpdate() override { CullRows(); }
  void CullRows();

 private:
  void NormalView();
  void RunTransition();
  void HideGhosts();
  LeaderboardEntry* AddRow(const LeaderboardData& row, bool isSelf, int rank);

  std::vector<LeaderboardEntry*> entries_;
};

}  // namespace vx
