#pragma once
// Draws the simulated adverts with the canvas widgets: a full-screen card with a countdown and a
// close button above every other canvas, and a strip at the bottom of the screen for the banner.
// Its objects live in the keep-alive set and are made on first use.
#include "platform/core/Handle.h"
#include "platform/sdk/ads/AdOverlay.h"

namespace vx {

class Button;
class GameObject;
class Text;

class CanvasAdOverlay final : public AdOverlay {
 public:
  /// Above the alert dialog and every screen.
  static constexpr int SortingOrder = 32000;
  static constexpr float BannerHeight = 168;

  ~CanvasAdOverlay() override;

  void ShowFullScreen(const AdOverlayView& view) override;
  void HideFullScreen() override;
  void SetBannerVisible(bool visible, const std::string& network) override;

  /// The objects, once made (tests tap the close button by name: "AdOverlay/Card/Close").
  GameObject* fullScreen() const { return fullScreen_.Get(); }
  GameObject* banner() const { return banner_.Get(); }

 private:
  void BuildFullScreen();
  void BuildBanner();

  Handle<GameObject> fullScreen_;
  Handle<GameObject> banner_;
  Handle<Text> title_;
  Handle<Text> countdown_;
  Handle<Text> bannerLabel_;
  Handle<GameObject> close_;
};

}  // namespace vx
