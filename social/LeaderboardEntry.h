#pragma once
// One row of the leaderboard list: rank (a medal for the first three), name and score, on the
// player's own background or the others'.
#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class CanvasGroup;
class Image;
class Sprite;
class Text;

class LeaderboardEntry : public Component {
 public:
  // ---- Set by the template ----
  CanvasGroup* canvasGroup = nullptr;
  Text* nameLabel = nullptr;
  Text* scoreLabel = nullptr;
  Text* rankLabel = nullptr;
  Image* bgImage = nullptr;
  Image* iconImage = nullptr;
  /// 0: the player's own row, 1: the others.
  std::array<std::shared_ptr<Sprite>, 2> bgVariants;
  /// Medals of ranks 1, 2 and 3.
  std::array<std::shared_ptr<Sprite>, 3> iconVariants;

  std::int64_t Score() const { return score_; }
  int Rank() const { return rank_; }
  const std::string& UserName() const { return userName_; }

  void SetView(const std::string& userName, bool isSelf, std::int64_t score, int rank);
  /// Ranks 1 to 3 show their medal in place of the number.
  void SetRank(int rank);
  /// The label only; Score() keeps its value.
  void SetScore(std::int64_t score);

 private:
  std::string userName_;
  std::int64_t score_ = 0;
  int rank_ = 0;
};

}  // namespace vx
