#pragma once
// The full-screen offer of one skin after a milestone level. The scene parameters name the skin's
// asset number first and may hold "map" or "home" for where Skip goes (the painting scene
// otherwise). Claiming takes a rewarded advert; Skip runs by itself 2.5 s after a claim.
#include "ui/CanvasController.h"

#include <string>
#include <vector>

namespace vx {

class GameObject;
class Image;
class SkinCharacter;

class SkinUnlockCanvas : public CanvasController {
 public:
  static constexpr float SkipDelay = 2.5f;
  static constexpr float SkipAppearDelay = 3.0f;

  GameObject* buttonsView = nullptr;
  GameObject* claimedView = nullptr;
  GameObject* claimBtnLoadingView = nullptr;
  GameObject* skipBtnObject = nullptr;
  Image* bgCover = nullptr;
  /// Where the character stands.
  GameObject* characterSpot = nullptr;
  /// Asset number on offer (index + 1).
  int selected = 1;

  void Claim();
  void Skip();

  SkinCharacter* character() const { return character_; }
  bool claimed() const { return claimed_; }

  void Start() override;
  void Update() override;

 private:
  void ShowOffer();
  void OnRewarded(bool rewarded);

  std::vector<std::string> params_;
  SkinCharacter* character_ = nullptr;
  bool adInFlight_ = false;
  bool claimed_ = false;
  bool leaving_ = false;
};

}  // namespace vx
