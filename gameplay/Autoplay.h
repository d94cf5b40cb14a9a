#pragma once
// Plays the game by itself through the real input path, for soak runs and smoke tests: taps
// the swatch a region needs, then the region; the continue button of the level-complete screen;
// the buttons of the screens between levels. Prints one line per won level and stops the
// program when done, or when the game has not moved on for a minute of game time, or goes round
// screens without winning a level.
//
//   vexaloo --autoplay 205 --headless --fixed-step
//
// The program starts it once the engine runs (Autoplay::Start(n)) and, after the frame loop
// ends, exits with Autoplay::ExitCode() when that is not Running.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class GameController;
class GameObject;

class Autoplay : public Component {
 public:
  static constexpr int Running = -1;
  /// Game time without progress after which the run gives up.
  static constexpr double StallSeconds = 60;
  /// Scenes loaded without a won level after which the run gives up: a level takes three or
  /// four (the painting, an offer, the map), so this many is a loop that gets nowhere.
  static constexpr int SceneLoopLimit = 25;
  /// Unscaled seconds between two taps, so every tap has its frame.
  static constexpr double TapInterval = 0.1;
  /// Share of a button's smaller side it may move in a frame and still count as at rest.
  static constexpr float SettleShare = 0.05f;

  /// Buttons pressed, first found first, when no level is being painted (level-complete screen,
  /// home, map, skin offers, tour transition); "Root/Child" paths are allowed.
  static inline const std::vector<std::string> BetweenLevelButtons = {
      "AdOverlay/Card/Close", "ContinueButton", "PlayButton", "NextButton", "NoThanksButton",
      "SkipButton", "LaterButton", "CloseButton"};
  /// Buttons pressed when something covers the next paint tap (adverts, dialogs).
  static inline const std::vector<std::string> DismissButtons = {"AdOverlay/Card/Close", "LaterButton",
                                                           "NotNowButton", "NoThanksButton", "CloseButton"};

  /// Where the run stops tapping and stays, for measuring a screen that waits for a tap: the
  /// name of the scene whose first between-level button is left unpressed ("Home", "Map",
  /// "SkinUnlock"; "Main" is the level-complete screen), or "Paint" for the first paint tap.
  /// Empty: never.
  static inline std::string holdAt;

  /// Starts playing `levels` levels on the running engine (an object of its own that survives
  /// scene changes). Returns the player.
  static Autoplay* Start(int levels);
  /// Running while it plays; 0 after the last level, 1 after a stall.
  static int ExitCode();

  int levelsToPlay = 0;
  /// Levels won so far.
  int wins() const { return wins_; }

  void Awake() override;
  void Update() override;

 private:
  /// One tap this frame if one is due; true when it tapped.
  bool Act();
  bool PlayLevel(GameController& controller);
  bool TapFirst(const std::vector<std::string>& names);
  /// True when `obj` was the button aimed at in the frame before and has not moved since.
  bool Settled(GameObject* obj);
  std::string Signature() const;
  void Finish(int code, const std::string& line);

  int wins_ = 0;
  double lastProgress_ = 0;
  double lastTap_ = -1;
  std::string signature_;
  std::string waitingFor_;
  std::uint64_t scenesLoaded_ = 0;
  std::uint64_t scenesAtLastWin_ = 0;
  std::uint64_t listener_ = 0;
  Handle<GameController> playing_;
  Handle<GameObject> candidate_;
  std::string candidateName_;
  Rect candidateRect_;
  double lastSearch_ = -1;
  Handle<GameController> counted_;
  int playingLevel_ = 0;
  std::string playingName_;
  bool done_ = false;
  /// Stopped at `holdAt`, for good.
  bool held_ = false;
  /// True (once, with a line) when this tap is where the run is to hold.
  bool HoldsHere(bool paintTap);
};

}  // namespace vx
