#pragma once
// The screen of the main scene around the flag and the palette: title and level number, hint
// button, score field, navigation buttons, the won and lost panels. Plays the level intro (in
// full on the first level of a visit, at once on the following ones), takes hints from stock or
// through a rewarded advert and counts the score up on a win.
#include "core/GameContext.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "ui/CanvasController.h"

#include <functional>
#include <string>

namespace vx {

class Animator;
class BasicModal;
class CanvasGroup;
class GameController;
class GameObject;
class Image;
class ParticleAttractionSystem;
class Text;
class TrophyFlag;
class HowToPlayGuide;
class TutorialController;

class GameCanvas : public CanvasController {
 public:
  /// On a loss, the regions painted wrong blink this many times (their paint fading to this
  /// alpha and back), so the player sees where the flag went wrong.
  static constexpr int WrongBlinks = 3;
  static constexpr float WrongBlinkAlpha = 0.25f;
  static constexpr float WrongBlinkSeconds = 0.3f;
  static constexpr float PanelPopSeconds = 0.5f;

  /// False when the main scene is entered from the levels page or a pack; set once the first
  /// level of that visit is set up. Selects the full intro (false) or the quick start.
  static bool& notFirstTime() { return GameContext::Current().play.quickStart; }

  // ---- Set by the scene ----
  /// The game context, handed over by the scene builder (the installed one when none was).
  GameContext* context = nullptr;
  GameObject* gameOver = nullptr;
  /// On the game-over panel: the flag as it should have been.
  TrophyFlag* rightFlag = nullptr;
  GameObject* levelComplete = nullptr;
  Text* levelLabel = nullptr;
  Text* levelNumberLabel = nullptr;
  CanvasGroup* levelNameGroup = nullptr;
  Image* backdrop = nullptr;
  Animator* animator = nullptr;
  Text* hintLabel = nullptr;
  GameObject* hintAdIcon = nullptr;
  GameObject* settingsButton = nullptr;
  GameObject* hintButton = nullptr;
  /// Skips the level through a rewarded video; shown with the hint button.
  GameObject* skipButton = nullptr;
  GameObject* topSection = nullptr;
  BasicModal* noConnectionModal = nullptr;
  BasicModal* ratingModal = nullptr;
  GameObject* scoreField = nullptr;
  Text* scoreLabel = nullptr;
  /// Opens the leaderboard; shown, like the score, only while the leaderboard is on.
  GameObject* leaderboardButton = nullptr;
  TutorialController* tutorialController = nullptr;
  /// The first level's guide, inactive until a new player starts that level.
  HowToPlayGuide* howToPlay = nullptr;
  ParticleAttractionSystem* trophyAttraction = nullptr;
  /// Where the level controller places the flag (anchored position from the screen's centre).
  Vec2 flagPosition{0, 100};
  /// The largest the flag is shown; bigger flags are scaled down to fit.
  Vec2 flagBox{900, 820};
  /// Runs when the way home (its button or the back key) leaves the screen.
  std::function<void()> onLeave;

  void Awake() override;
  void OnDestroy() override;

  void SetLevelLabel(const std::string& levelName);
  /// The hint count, or the advert badge when the stock is empty.
  void UpdateView();
  void ToggleHintButton(bool value, bool transition);
  /// The start action after the intro.
  void Play();
  /// Starts the hint tutorial on its level until the hint button has been used once.
  void TryShowTutorial();
  /// The hint button.
  void Hint();
  void Back();
  void OpenLeaderboard();
  void OpenSkins();
  /// The skip button: a watched video paints the flag correctly.
  void Skip();
  void ShowGameOver();
  void ShowLevelComplete();
  /// Flies `increase` trophies into the score field, counting the label up on each arrival.
  void AnimateScoreIncrease(int increase);
  void ShowConnectionModal(bool isConnected);
  void ShowRatingModal();

 private:
  GameContext& Context() const { return context ? *context : GameContext::Current(); }
  void FullIntro();
  void QuickStart();
  void ShowPanel(GameObject* panel);
  bool NavigationBlocked() const;
  static GameController* Controller();

  int shownScore_ = 0;
  /// The trophy particles' arrivals, heard while the last count-up runs.
  Subscription trophyArrivals_;
};

}  // namespace vx
