#pragma once
// Base of every dialog: a panel that slides up over a dimmed backdrop. Three states:
//   hidden     object inactive, not dismissing
//   shown      object active, not dismissing
//   dismissing object active, for the 0.5 s of the exit motion
// Show works in hidden and shown (in shown it replays the entrance); Hide works in shown and
// hidden (an inactive modal runs its exit and stays hidden); while dismissing both are ignored.
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

namespace vx {

class Image;
class GameObject;

class BasicModal : public Component {
 public:
  static constexpr float FadeDuration = 0.4f;
  static constexpr float SlideDuration = 0.5f;
  static constexpr float OffscreenY = -1280;

  /// One listener (assigning replaces it): false when a show starts, true when a hide starts.
  std::function<void(bool hidden)> OnToggle;
  /// Full-screen dimming image behind the panel.
  Image* backdrop = nullptr;
  /// The panel that slides in; may be absent.
  GameObject* modal = nullptr;
  float backdropAlpha = 0.5f;

  bool IsActive() const;
  bool willDismiss() const { return willDismiss_; }
  /// Whether any modal is showing (its object active), dismissing ones included.
  static bool AnyShowing() { return showing_ > 0; }
  /// Where the panel slides from: OffscreenY on the design canvas, as far below the bottom
  /// edge on a longer one.
  static float SlideFromY();

  void OnEnable() override { ++showing_; }
  void OnDisable() override { --showing_; }

  void Show();
  virtual void Hide();

 private:
  void FadeBackdrop(float to);
  void Deactivate();

  static inline int showing_ = 0;
  bool willDismiss_ = false;
  TweenHandle fade_;
  TweenHandle slide_;
};

}  // namespace vx
