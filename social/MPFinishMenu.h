#pragma once
// The race's result panel: won or lost, the point it gave or took, both players (the winner
// first), and the way on: home, or after every third race the leaderboard's climb.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <string>

namespace vx {

class CanvasGroup;
class MPUserEntry;
class Text;

class MPFinishMenu : public Component {
 public:
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float EntryStagger = 0.5f;
  static constexpr int ClimbEvery = 3;
  /// The point's colour, won and lost.
  static constexpr Color WonColor{0x1A / 255.0f, 0x7F / 255.0f, 0x37 / 255.0f, 1};
  static constexpr Color LostColor{0xC9 / 255.0f, 0x2A / 255.0f, 0x2A / 255.0f, 1};

  CanvasGroup* canvasGroup = nullptr;
  Text* pointsLabel = nullptr;
  Text* titleLabel = nullptr;
  /// The winner first.
  std::array<MPUserEntry*, 2> userEntries{};
  /// {0}: the sign, drawn smaller and higher; {1}: the number.
  std::string pointTextTemplate = "<voffset=8px><size=32>{0}</size></voffset>{1}";

  /// Fades the panel in over everything beside it.
  void Show();
  void SetView(const std::string& selfName, const std::string& enemyName, bool userWon);
  /// The panel's button.
  void MainMenu();
};

}  // namespace vx
