#pragma once
// The race track above the flag: the player's progress as a fill along it with a green dot at
// each stop reached, the finish marker at the last stop, and the opponent's icon under the
// track with a marker that pops out when it solves a flag or guesses wrong.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace vx {

class GameObject;
class Image;

class MPProgressBar : public Component {
 public:
  static constexpr float PopDownY = -40;
  static constexpr float PopRestY = 5;
  static constexpr float PopSeconds = 0.25f;
  static constexpr float PopHold = 1.0f;
  static constexpr float IconMoveSeconds = 0.3f;
  static constexpr float DotFadeSeconds = 0.3f;
  /// The canvas height the track's offsets are shares of.
  static constexpr float ScreenHeight = 1920;
  static constexpr float FinishRaise = ScreenHeight / 37.04f;
  static constexpr float FinishShift = 6;
  static constexpr float IconDrop = ScreenHeight / 19.29f;

  // ---- Set by the scene ----
  /// The player's bar; its width is the player's progress.
  Image* progressFill = nullptr;
  /// Stop n is where the track stands after n solved flags.
  std::vector<GameObject*> stops;
  GameObject* finishIcon = nullptr;
  /// One per stop, shown as the player reaches it.
  std::vector<Image*> greenDots;
  /// The opponent's icon.
  GameObject* icon = nullptr;
  GameObject* winAction = nullptr;
  GameObject* loseAction = nullptr;

  /// Shows the first `length` stops and puts the finish marker at the last of them.
  void Initialize(int length);
  /// The opponent's icon at the start.
  void AddBot(const std::string& id);
  /// The opponent solved a flag: the win marker pops, the icon moves on to its stop.
  void ProgressBot(const std::string& id, int progress);
  /// The opponent guessed wrong: the lose marker pops, the icon stays.
  void WrongGuessBot();
  /// The player has solved `progress` flags; past the last stop the track stays full.
  void ProgressSelf(int progress);

  int length() const { return length_; }
  /// The stop a progress is shown at: the track's own stops, the last one at most.
  int StopFor(int progress) const;

 private:
  void Pop(GameObject* marker, std::function<void()> onReturn);
  Vec2 IconPlace(int stop) const;

  int length_ = 0;
};

}  // namespace vx
