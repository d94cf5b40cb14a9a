#include "social/LeaderboardEntry.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

void LeaderboardEntry::SetView(const std::string& userName, bool isSelf, std::int64_t score, int rank) {
  userName_ = userName;
  score_ = score;
  if (nameLabel) nameLabel->text = userName;
  if (bgImage) bgImage->sprite = bgVariants[isSelf ? 0 : 1];
  SetRank(rank);
  SetScore(score);
}

void LeaderboardEntry::SetRank(int rank) {
  rank_ = rank;
  const bool medal = rank >= 1 && rank <= 3;
  if (rankLabel) {
    rankLabel->text = std::to_string(rank);
    rankLabel->gameObject()->SetActive(!medal);
  }
  if (iconImage) {
    if (medal) iconImage->sprite = iconVariants[static_cast<std::size_t>(rank - 1)];
    iconImage->gameObject()->SetActive(medal);
  }
}

void LeaderboardEntry::SetScore(std::int64_t score) {
  if (scoreLabel) scoreLabel->text = std::to_string(score);
}

}  // namespace vx
