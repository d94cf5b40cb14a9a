#pragma once
// The promoted game's card on the levels page: once the video is prepared, and from the
// configured start on, it shows the looping video with the game's name, and a tap opens the
// game's link. The home navigation bar and the levels page switch it on and off.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vx {

class GameObject;
class Image;
class Text;
class VideoPlayer;

class CrossPromotionController : public Component {
 public:
  static constexpr float PollSeconds = 0.05f;

  /// The tappable area that opens the promoted game's link.
  GameObject* _button = nullptr;
  /// The video surface and its frame.
  GameObject* _adUI = nullptr;
  Text* _gameName = nullptr;
  /// Where the video's pictures go, inside `_adUI`.
  Image* videoSurface = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Activate or deactivate the component's object.
  void Enable();
  void Disable();
  /// Bound to `_button`: logs the click and opens the promoted game's link.
  void OnClick();

  /// The showing routine is still waiting for the video.
  bool IsWaiting() const { return waiting_; }
  /// The video is on the card.
  bool IsShowing() const { return showing_; }

 private:
  Routine ShowRoutine();
  void Show();

  bool waiting_ = true;  ///< from creation until the routine has decided
  bool showing_ = false;
  /// The process's player, once the card shows it.
  Handle<VideoPlayer> player_;
};

}  // namespace vx
