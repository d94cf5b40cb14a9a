#pragma once
// Drives one level of painting: set-up (level lookup, flag score, palette, flag, replayed
// hints), hints and the skip, the win and loss sequences, and the continuation that paces
// interstitials and enters the next scene. One per main scene; the main scene is loaded afresh
// for every level.
#include "core/GameContext.h"
#include "core/GameScene.h"
#include "core/Tour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class FlagController;
class GameCanvas;
class GameObject;
class PaletteController;
struct FlagPack;
struct LevelData;

class GameController : public Component {
 public:
  static constexpr int StartLevel = 1;
  /// Main levels of one tour; level 206 opens the second tour.
  static constexpr int TourLength = Tour::TotalLevels;
  static constexpr int HintRedrawLimit = 51;
  static constexpr float WinDelay = 1.0f;
  static constexpr float WinDelayWithScore = 3.0f;
  static constexpr float ReplayDelay = 2.0f;

  /// The main level counter: the stored current level when a controller starts, one more on
  /// every won level (packs included). Never wrapped. Kept in the game context's play state.
  static int& currentLevel() { return GameContext::Current().play.currentLevel; }
  /// Colours of the flag in play, by region; survives a visit to another screen, not a level's
  /// end (null then).
  static std::optional<std::vector<Color>>& SessionProgress() { return GameContext::Current().play.keptPaint; }
  /// The level asset SessionProgress belongs to: a flag of another level never takes it.
  static std::string& SessionProgressLevel() { return GameContext::Current().play.keptPaintLevel; }

  // ---- Set by the scene ----
  /// The game context, handed over by the scene builder (the installed one when none was).
  GameContext* context = nullptr;
  /// Confetti shown when the level is won.
  GameObject* confetti = nullptr;
  /// The game screen; looked up through the screen registry when unset.
  GameCanvas* gameCanvas = nullptr;

  // ---- The level in play ----
  FlagController* ActiveFlag = nullptr;
  std::shared_ptr<LevelData> levelData;
  /// Country numbers (map parts) of this level and the next.
  int currentCountry = 0;
  int nextCountry = 0;
  /// Set once the flag is complete or by PreventPlaying: paints, hints and navigation refused.
  bool preventPlay = false;
  bool isWon() const { return isWon_; }
  /// The level number as the list and the session see it (wrapped, or the pack level).
  int level() const { return level_; }

  /// The daily hint opens once the tutorial level is passed.
  static bool CanShowDailyHint();
  /// "General" in the first tour and in packs, "Tour2" after the first tour.
  static const char* Region();
  /// The level's number in its analytics events, the same for its start, loss and completion:
  /// the main counter, or in a pack the pack level.
  int AnalyticsLevel() const;

  void Awake() override;
  void OnDestroy() override;

  /// Once per install: a player already past the first tour restarts the second tour.
  void FixProgression();
  void InitializeLevel();
  /// Reveals one colour that still has an empty region.
  void Hint();
  /// Replays a recorded hint silently.
  void HintImmediate(int hint);
  /// Counts the level as won, at the moment of correct completion.
  virtual void IncrementLevel();
  /// The win sequence, 1.7 s after completion.
  virtual void NextLevel();
  /// The loss sequence, 1.7 s after completion.
  virtual void GameOver();
  void CallOpenLevelCompleteScreen();
  /// The continuation after a level: interstitial pacing, then the next scene.
  void Proceed();
  /// Paints the flag correctly after a watched rewarded video.
  void SkipLevel();
  void PreventPlaying() { preventPlay = true; }
  /// The list the session of the level in play belongs to: empty for the main levels, else the
  /// pack's id.
  static std::string SessionList();

  /// The scene after a won level and its parameters, given the pack that was active.
  struct NextScene {
    GameScene scene;
    std::vector<std::string> params;
    bool setMap = false;     ///< set the map's walk before entering
    bool clearPack = false;  ///< the pack is finished
  };
  NextScene ChooseNextScene(const std::shared_ptr<FlagPack>& pack) const;

 protected:
  GameContext& Context() const { return context ? *context : GameContext::Current(); }
  GameCanvas* Canvas();
  PaletteController* Palette() const;
  /// The level's colours its regions need, in the level's order: the palette without decoys.
  static std::vector<Color> NeededColors(const LevelData& level);
  /// The level's title, its palette of `colors` (their symbols keyed by the level's colours) and
  /// its flag on the screen, scaled into the screen's flag box, with the colour symbols when on.
  void ShowLevel(const std::vector<Color>& colors, bool animatePalette);
  bool isWon_ = false;

 private:
  bool Playable(std::string& why) const;

  bool proceeded_ = false;
  /// The progression repair is leaving for the tour transition.
  bool repairing_ = false;
  int level_ = 0;
  Subscription nextLevelAsked_;
};

}  // namespace vx
