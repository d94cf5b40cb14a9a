#pragma once
// The skins screen: every skin with its state, the selected one on show as an animated
// character. Owned skins are selected with a tap; a claimable one is taken with a rewarded
// advert and then shown in the unlocked modal.
#include "ui/CanvasController.h"

#include <vector>

namespace vx {

class BasicModal;
class GameObject;
class ScrollRect;
class SkinButton;
class SkinCharacter;

class SkinsCanvas : public CanvasController {
 public:
  /// Index of the skin a flag pack gives rather than progress.
  static constexpr int PackSkinIndex = 21;
  static constexpr const char* PackSkinPack = "us";
  /// Pack levels the "us" pack must pass beyond before that skin leaves the locked state.
  static constexpr int PackSkinLevels = 50;
  static constexpr float FocusSpeed = 15;

  ScrollRect* scrollView = nullptr;
  std::vector<SkinButton*> skins;
  BasicModal* skinUnlockedModal = nullptr;
  GameObject* characterShadow = nullptr;
  SkinCharacter* skinView3D = nullptr;
  /// Where the character on show stands: the screen's own view (1) and behind the modal (0).
  GameObject* mainSpot = nullptr;
  GameObject* modalSpot = nullptr;

  /// Share of the way to skin `skinIndex` at `currentLevel`; 1 or more means claimable.
  static float GetProgress(int currentLevel, int skinIndex);

  void Show() override;
  void Hide() override;
  void DismissUnlockModal();
  void Back();
  /// Refreshes every entry from the game data.
  void UpdateView();
  void Select(int index);
  void Claim(int index);
  /// Puts skin `index` on show at `position` (1 the screen's view, 0 behind the modal).
  void LoadSkin(int index, int position);

  bool claimInFlight() const { return claimInFlight_; }

  void Start() override;
  /// A page shown again by activating its object refreshes too.
  void OnEnable() override;

 private:
  void OnClaimed(int index);
  void FocusOn(int index);

  bool claimInFlight_ = false;
  bool started_ = false;
};

}  // namespace vx
