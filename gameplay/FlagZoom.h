#pragma once
// Zoom on a flag with fine parts: two fingers pinch or the mouse wheel zoom the flag up to 3x
// around the fingers, a drag pans, a double tap returns to the whole flag. The flag keeps its
// place and size on the page (it clips what it zooms), and a tap that was part of a gesture
// paints nothing. A small hint says so the first time a player meets such a flag.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/DragHandler.h"
#include "platform/input/ScrollHandler.h"

#include <map>

namespace vx {

class GameObject;
class Text;
struct FlagTemplate;

class FlagZoom : public Component, public DragHandler, public ScrollHandler {
 public:
  static constexpr float MaxZoom = 3;
  /// Zoom factor of one wheel notch.
  static constexpr float WheelStep = 1.25f;
  /// Two taps closer than this are a double tap.
  static constexpr double DoubleTapSeconds = 0.35;
  static constexpr float ReturnSeconds = 0.25f;
  /// Flags whose thinnest region has a half-width under this (flag units) offer the zoom.
  static constexpr float OfferedBelow = 30;
  /// The hint goes at the first touch of the flag, or this long after it showed.
  static constexpr double HintSeconds = 8;

  /// Whether a flag of this template offers the zoom.
  static bool Offered(const FlagTemplate& t);

  /// The zoomed object: the flag's content, a full-size child of the clipping flag.
  GameObject* content = nullptr;

  float Zoom() const;
  /// Zooms by `factor` keeping the flag point under `screen` there, within 1x..MaxZoom.
  void ZoomAt(Vec2 screen, float factor);
  /// Moves the zoomed flag with a finger that moved `screenDelta`.
  void Pan(Vec2 screenDelta);
  /// Back to the whole flag.
  void Reset();
  /// Called by the flag's surface on a tap: true when the tap belongs to a gesture (a pinch, a
  /// pan, the double tap that returns) and must paint nothing.
  bool TakesTap(const PointerEvent& e);
  /// Shows the hint when the player has not seen it yet.
  void ShowHintOnce();

  /// The hint, once the flag has its place on the page.
  void Start() override { ShowHintOnce(); }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e, float amount) override;

 private:
  /// A point of the screen in the clipping flag's own space.
  Vec2 FlagLocal(Vec2 screen) const;
  void Clamp();
  void HideHint();
  float PinchGap() const;
  Vec2 PinchCentre() const;

  std::map<int, Vec2> touches_;
  float pinchGap_ = 0;
  /// Two fingers were down in this gesture: its releases are not taps.
  bool multi_ = false;
  double lastTap_ = -1;
  Handle<GameObject> hint_;
};

}  // namespace vx
