#pragma once
// The simulated opponent of a race. It "solves" each flag after a random 2 to 3 seconds per
// region, guesses wrong one time in four (a full wait lost), and wins once the last flag is
// followed by one more such wait. It only acts while the game state is Playing; its timers run
// on regardless, so after a pause it goes on with a fresh wait. Time in which the player cannot
// play (`held`) does not count towards its waits.
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace vx {

class MultiplayerBot : public Component {
 public:
  static constexpr float MinSecondsPerRegion = 2.0f;
  static constexpr float MaxSecondsPerRegion = 3.0f;
  static constexpr float WrongGuessChance = 0.25f;

  /// (bot id, flags solved so far, whether this report is a solved flag or a wrong guess)
  using Report = std::function<void(const std::string& id, int progress, bool solved)>;

  std::string botId;
  /// Regions of each flag of the race, in race order.
  std::vector<int> dyeAreaAmounts;
  /// Flags solved so far.
  int currentFlag = 0;
  Report onFlagSolved;
  /// True while the player cannot play (an advert or a dialog covers the race); may be empty.
  std::function<bool()> held;

  /// The bot has finished the race (class-wide, reset by every new bot).
  static bool IsWon();
  /// The opponent's display name, shared with the match-found modal.
  static const std::string& UserName();
  static void SetUserName(std::string name);

  /// Starts racing.
  void Setup(std::string id, std::vector<int> amounts, Report report);
  /// One attempt at the current flag; nothing unless the game state is Playing.
  void SolveFlag();

 private:
  Routine Solving();
  /// Waits `seconds` of game time that the player could play.
  Routine WaitRacing(float seconds);
};

}  // namespace vx
