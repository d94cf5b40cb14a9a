#pragma once
// The rank climb: the player's row, drawn at its old score among the saved neighbourhood,
// lifts out after 2 s, counts its rank and score up while it slides to its new place, settles
// with a rank-up effect and confetti, and the game goes on to the painting scene, about 6.3 s
// after the start. Input is blocked throughout.
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace vx {

class CanvasGroup;
class GameObject;
class LeaderboardEntry;
class ScrollRect;

class LeaderboardTransition : public Component {
 public:
  static constexpr float MoveDelay = 2.0f;
  static constexpr float MoveSeconds = 1.5f;
  static constexpr float LiftScale = 1.15f;
  static constexpr float LiftSeconds = 0.2f;
  static constexpr float SettleSeconds = 0.3f;
  static constexpr float EffectSeconds = 0.5f;
  static constexpr float EffectHold = 2.0f;
  static constexpr float GapSeconds = 0.2f;
  static constexpr float RowFocusSpeed = 2.0f;
  static constexpr float GapFocusSpeed = 0.75f;
  static constexpr int Clicks = 25;
  static constexpr float ClickInterval = 0.05f;

  // ---- Set by the scene ----
  ScrollRect* scrollView = nullptr;
  /// The spacer row that opens where the player lands.
  GameObject* emptyArea = nullptr;
  /// The list's container.
  GameObject* content = nullptr;
  GameObject* confetti = nullptr;
  CanvasGroup* rankUpEffect = nullptr;
  GameObject* backButton = nullptr;
  GameObject* raycastBlock = nullptr;
  /// The screen's title, which gives its place to the rank-up effect while that shows.
  GameObject* title = nullptr;

  /// Runs the climb on the rows the canvas built, best first; any failure goes on to the
  /// painting scene at once.
  void Initialize(std::vector<LeaderboardEntry*> entries);

  /// Where the player lands among rows of `scores` (best first), the player's row at `self`:
  /// the first row scoring below `newScore`, never one below the player's own row.
  static int LandingIndex(const std::vector<std::int64_t>& scores, int self, std::int64_t newScore);

 private:
  bool Begin(std::vector<LeaderboardEntry*> entries);
  void OnMoveStart();
  void OnMoveEnd();
  void OnSettled();
  void Leave();

  std::vector<LeaderboardEntry*> entries_;
  LeaderboardEntry* self_ = nullptr;
  float gapHeight_ = 0;
  std::int64_t newScore_ = 0;
  bool left_ = false;
};

}  // namespace vx
