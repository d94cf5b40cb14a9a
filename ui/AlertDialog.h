#pragma once
// The drawn alert dialog: a dimmed backdrop and a panel with a title, a message, a result icon
// or a busy spinner, and an OK button. Built in code under the alert service's object and wired
// into its fields.
#include <memory>

namespace vx {

class AlertManager;
class Sprite;

class AlertDialog {
 public:
  /// Above every screen and dialog.
  static constexpr int SortingOrder = 1000;

  static void Build(AlertManager& alerts);
  /// A plain disc for art that is missing (tinted by the caller). Made per dialog: a sprite
  /// must not outlive the renderer's statics.
  static std::shared_ptr<Sprite> FallbackIcon();
};

}  // namespace vx
