#pragma once
// The levels tab of the home screen: the level path screen and the flag-pack browser it opens,
// the explore notices (the unlock notice once per install), and the completion reward of a
// finished flag pack.
#include "core/GameContext.h"
#include "home/HomePage.h"
#include "platform/core/Event.h"

#include <memory>
#include <string_view>

namespace vx {

class BasicModal;
class CanvasController;
class CrossPromotionController;
class LevelsCanvas;
class FlagPackRewardModal;
class HomeCanvas;
class Text;
struct FlagPack;

class LevelsPage : public HomePage {
 public:
  /// Template of the flag-pack browser placed in the page.
  static constexpr std::string_view ExploreTemplate = "StorePage";
  static constexpr float AdPollInterval = 0.1f;

  [[nodiscard]] static Event<>& OnOpenExplore() { return GameContext::Current().events.openExplore; }
  [[nodiscard]] static Event<>& OnCloseExplore() { return GameContext::Current().events.closeExplore; }

  LevelsCanvas* levelsCanvas = nullptr;
  /// The flag-pack browser; may be absent.
  CanvasController* exploreCanvas = nullptr;
  BasicModal* exploreLockedModal = nullptr;
  BasicModal* exploreUnlockModal = nullptr;
  Text* explorePopupLabel = nullptr;
  /// May be absent: a finished pack is then not offered.
  FlagPackRewardModal* flagPackRewardModal = nullptr;
  /// Found through the home screen when the page starts.
  CrossPromotionController* _crossPromotionController = nullptr;

  void Start() override;
  /// Bound to the explore button.
  void OpenExplore();
  /// Bound to the browser's back control.
  void CloseExplore();

 private:
  /// Points the browser and the reward dialog at the home screen's counters.
  void WireToHome(HomeCanvas& home);
  Routine ClaimRoutine(std::shared_ptr<FlagPack> pack);
};

}  // namespace vx
