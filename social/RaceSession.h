#pragma once
// One race from the player's side: the name asked for the first time, the match found, three
// flags of three regions from the main list painted one after the other while the bot races,
// and the result: the first to finish all three wins, the player's score gains or loses a
// point (saved and sent to the games service), one more race is counted, and the finish menu
// shows. The painting itself belongs to the screen that hosts the race (`playFlag`).
#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class MatchFoundModal;
class MPFinishMenu;
class MPProgressBar;
class MultiplayerController;
class UsernameModal;
struct LevelData;
struct Levels;

class RaceSession : public Component {
 public:
  static constexpr int Flags = 3;
  static constexpr int RegionsPerFlag = 3;
  /// The match-found modal stays this long before the first flag.
  static constexpr float MatchFoundSeconds = 2.6f;
  /// From the last right paint to the finish menu: the verdict and its panel play first.
  static constexpr float WonMenuDelay = 2.4f;
  static constexpr float LostMenuDelay = 0.6f;

  enum class Phase { Naming, Matching, Racing, Finished };

  // ---- Set by the scene ----
  UsernameModal* usernameModal = nullptr;
  MatchFoundModal* matchFoundModal = nullptr;
  /// Inactive until the race begins; it starts the bot when it starts.
  MultiplayerController* controller = nullptr;
  MPProgressBar* progressBar = nullptr;
  MPFinishMenu* finishMenu = nullptr;
  /// Sets a flag up for painting.
  std::function<void(std::shared_ptr<LevelData>)> playFlag;
  /// Stops the painting at once (the bot has won).
  std::function<void()> stopPainting;
  /// The race is decided; the player's score after it.
  std::function<void(int score)> onFinished;
  /// True while something the player cannot play through covers the race (an advert, the
  /// no-connection dialog): the bot's clock stands still meanwhile.
  std::function<bool()> playerHeld;

  /// A race of this game is under way: from its first flag to its result.
  static bool UnderWay();

  Phase phase() const { return phase_; }
  int solved() const { return solved_; }
  bool playerWon() const { return won_; }
  const std::vector<std::shared_ptr<LevelData>>& flags() const { return flags_; }
  /// The player's name in races: the one chosen for them, else the games service's.
  static std::string SelfName();
  /// The player's score after a race: a point more when won, a point less when lost, never
  /// below 0 nor past the largest score.
  static int ScoreAfter(int score, bool won);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The flag in play was painted right (the moment the last region took its colour).
  void FlagSolved();
  /// The flag's verdict has played: the next flag, the same one again after a wrong one, or
  /// nothing once the race is over.
  void FlagJudged(bool correct);
  /// The player leaves a race under way: it counts as lost, so quitting never saves a point.
  void Forfeit();

  /// `count` distinct flags of `regions` regions from `list`, in a random order; fewer when
  /// the list has fewer.
  static std::vector<std::shared_ptr<LevelData>> PickFlags(const Levels& list, int count, int regions);

 private:
  void Match();
  void BeginRace();
  void Finish(bool won);
  void ShowFinishMenu();

  Phase phase_ = Phase::Naming;
  int solved_ = 0;
  bool won_ = false;
  std::vector<std::shared_ptr<LevelData>> flags_;
};

}  // namespace vx
