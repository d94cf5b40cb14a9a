#pragma once
// The level controller of a race: the same painting (flag, palette, drops, verdict) on the race's
// flags one after the other in one scene. A right flag counts for the race, not for the level
// counter, the score or the session; a wrong one is painted again. The paint kept for the main
// level in progress is left as it was.
#include "gameplay/GameController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class RaceSession;

class RaceFlagController : public GameController {
 public:
  /// From the verdict's panel to the next flag.
  static constexpr float NextFlagDelay = 1.0f;
  /// From the result to the verdict's panels going (the finish menu has come by then).
  static constexpr float HidePanelsDelay = 2.5f;

  // ---- Set by the scene ----
  RaceSession* race = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Sets `level` up for painting in place of the flag before it.
  void PlayFlag(std::shared_ptr<LevelData> level);
  /// No more painting (the race is over).
  void StopPainting();
  /// The race's result is in: the score field shows `score`; the verdict's panels go before
  /// the finish menu comes.
  void ShowResult(int score);

  void IncrementLevel() override;
  void NextLevel() override;
  void GameOver() override;

 private:
  std::optional<std::vector<Color>> keptProgress_;
  std::string keptProgressLevel_;
};

}  // namespace vx
