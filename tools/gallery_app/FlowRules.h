#pragma once
// The rules a player's flow keeps, checked on the scenes as they are now (the journeys run them
// at every picture they take):
//   way-back   the top screen or pop-up has a control the back key presses, unless it is one
//              of the places meant to have none (NoWayBack, the one list of them)
//   contrast   a label's letters against what is drawn behind them: at least 4.5:1, or 3:1 for
//              text of LargeText units and more
//   banner     a control a player must tap lies under the advert banner
//   scroll     a list longer than its view does not move under a drag or a wheel turn
//   prompt     a pop-up the game opens by itself shows a second time in one run
#include "platform/core/Math.h"
#include "platform/render/Letterbox.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class GameObject;

struct FlowFinding {
  std::string rule;     ///< "way-back", "contrast", "banner", "scroll", "prompt"
  std::string element;  ///< the place or the object at fault
  std::string detail;
  std::string Line() const { return rule + "\t" + element + "\t" + detail; }
};

class FlowRules {
 public:
  static constexpr float NormalContrast = 4.5f;
  static constexpr float LargeContrast = 3.0f;
  static constexpr float LargeText = 24;

  /// Places with no way back, on purpose, and why. The home screen is where every way back
  /// ends; the others move on by themselves or with their one button.
  static const std::map<std::string, std::string, std::less<>>& NoWayBack();
  /// The pop-ups the game opens without being asked: each at most once a run.
  static const std::set<std::string, std::less<>>& Prompts();

  /// The name of the place the player is in now: the top pop-up's, else the screen's.
  static std::string Place();

  static std::vector<FlowFinding> WayBack();
  static std::vector<FlowFinding> Contrast(const Letterbox& box, int width, int height);
  static std::vector<FlowFinding> UnderBanner();
  /// Drags and wheel-turns every list in view that is longer than its view, and puts each back
  /// where it was; `frames` runs the frames the input needs.
  static std::vector<FlowFinding> Lists(const std::function<void(int)>& frames);

  /// WCAG contrast ratio of two opaque colours.
  static float Ratio(Color a, Color b);

  /// Watches the prompts across the pictures of one run.
  class PromptWatch {
   public:
    /// Notes the prompts showing now; a finding for one shown again after it had gone.
    std::vector<FlowFinding> Look();

   private:
    std::set<std::string> showing_;
    std::map<std::string, int> shown_;
  };

};

}  // namespace vx
