#pragma once
// Plays races by itself through the real input path: RACE on the levels page, a generated
// name the first time, the three flags, the finish menu; after every third race the
// leaderboard's climb plays and the painting scene's back button leads home again. Prints one
// line per race and stops the program when done, or when the game has not moved on for a
// minute of game time.
//
//   vexaloo --autoplay-races 6 --headless --fixed-step
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class GameObject;

class RaceAutoplay : public Component {
 public:
  static constexpr int Running = -1;
  static constexpr double StallSeconds = 60;
  static constexpr double TapInterval = 0.1;

  /// Buttons pressed outside a race flag, first found first.
  static inline const std::vector<std::string> Buttons = {
      "AdOverlay/Card/Close", "RandomizeButton", "SubmitButton", "MainMenuButton", "RaceButton",
      "LaterButton",          "NotNowButton",    "NoThanksButton", "CloseButton"};

  static RaceAutoplay* Start(int races);
  static int ExitCode();
  int racesToPlay = 0;
  int races() const { return races_; }

  void Awake() override;
  void Update() override;

 private:
  bool Act();
  bool TapFirst(const std::vector<std::string>& names);
  bool Settled(GameObject* obj);
  std::string Signature() const;
  void Finish(int code, const std::string& line);

  int races_ = 0;
  int climbs_ = 0;
  bool named_ = false;
  bool resultPrinted_ = false;
  bool climbing_ = false;
  double lastProgress_ = 0;
  double lastTap_ = -1;
  std::string signature_;
  std::string waitingFor_;
  std::uint64_t scenesLoaded_ = 0;
  Handle<GameObject> candidate_;
  Rect candidateRect_;
  bool done_ = false;
};

}  // namespace vx
