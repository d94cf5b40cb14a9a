#pragma once
// The screen over the map: the "DISCOVERED" ribbon, the play button naming the next flag, the
// black overlay the scene fades in from, and the second-tour decoration.
#include "platform/tween/TweenHandle.h"
#include "ui/CanvasController.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class GameObject;
class Image;
class MapController;
class Text;

class MapCanvas : public CanvasController {
 public:
  static constexpr float FadeInSeconds = 1.0f;
  static constexpr float FadeOutSeconds = 0.3f;
  static constexpr float PopSeconds = 0.4f;
  static constexpr float ButtonDelay = 2.0f;

  GameObject* percentageRibbon = nullptr;
  Text* percentageTitle = nullptr;
  GameObject* continueButton = nullptr;
  Text* levelLabel = nullptr;
  Image* blackoutImg = nullptr;
  GameObject* tour2Obj = nullptr;
  /// Index 0 the world map, the others pack maps; entries may be null when not built.
  std::vector<MapController*> maps;

  void Awake() override;
  /// Below this share the ribbon counts the flags instead: over the first flags the share
  /// would stand still at 1 %.
  static constexpr int CountBelowPercent = 5;
  /// "DISCOVERED {n}%", or "DISCOVERED {discovered} OF {total}" while the share is small and
  /// the counts are given.
  void ShowPercentage(int percentage, int discovered = -1, int total = 0);
  /// "PLAY " and the name in capitals.
  void SetLevelLabel(const std::string& text);
  /// The Latin letters of the names' languages in capitals; other text unchanged.
  static std::string UpperCase(std::string_view text);
  void ShowButton();
  TweenHandle FadeIn();
  TweenHandle FadeOut();
  /// The map that runs in this visit.
  MapController* ActiveMap() const { return active_; }

 private:
  MapController* active_ = nullptr;
};

}  // namespace vx
