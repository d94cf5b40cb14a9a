#pragma once
// What the autoplays may press, found the way a finger would: shared by the level and race runs.
#include <string>

namespace vx {

class GameObject;

class AutoplayReach {
 public:
  /// A button a finger could press now: shown, interactable, done growing in, not on a dialog on
  /// its way out, and on top at its centre.
  static bool Pressable(GameObject* obj);
  /// The active scene's name, "(none)" between scenes.
  static std::string SceneName();
};

}  // namespace vx
