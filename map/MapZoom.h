#pragma once
// The player's hold on the map's view: two fingers pinch or the mouse wheel zoom between the
// detail of today's walk and the whole map, a drag pans, a double tap or the walk button goes
// back to the walk. A tap on a painted country shows its facts card. Zoomed well out, the
// overview gives the painted flags per continent; small countries keep a marker of the same
// size on screen at every zoom. Untouched, the view is the walk's and nothing here changes it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/DragHandler.h"
#include "platform/input/ScrollHandler.h"

#include <map>
#include <memory>
#include <vector>

namespace vx {

class Camera;
class FactsCard;
class GameObject;
class Image;
class MapCamera;
class MapController;
class MapOverview;
class MapPart;
class Sprite;

class MapZoom : public Component, public DragHandler, public ScrollHandler {
 public:
  /// Zoom factor of one wheel notch.
  static constexpr float WheelStep = 1.25f;
  /// Two taps closer than this are a double tap.
  static constexpr double DoubleTapSeconds = 0.35;
  static constexpr float ReturnSeconds = 0.4f;
  /// Zoomed out this far of the way to the whole map (on a log scale), the overview shows;
  /// it is fully there at OverviewFull.
  static constexpr float OverviewFrom = 0.55f;
  static constexpr float OverviewFull = 0.8f;
  /// Canvas units across a small country's marker, whatever the zoom.
  static constexpr float MarkerSize = 30;
  /// How far from its marker a tap still picks a small country, in canvas units.
  static constexpr float MarkerReach = 36;

  // ---- Set by the scene builder ----
  MapCamera* mapCamera = nullptr;
  Camera* camera = nullptr;
  /// The map shown; its parts, list and walk.
  MapController* map = nullptr;
  FactsCard* card = nullptr;
  MapOverview* overview = nullptr;
  /// Back to the walk; shown while the player holds the view.
  GameObject* walkButton = nullptr;
  /// Parent of the small countries' markers in the map's world canvas, above the parts.
  GameObject* markers = nullptr;

  /// Orthographic size of the walk's view, the closest zoom (the camera's at the start).
  float WalkSize() const { return walkSize_; }
  /// Orthographic size that shows the whole map.
  float WorldSize() const;
  /// 0 at the walk's detail to 1 at the whole map, on a log scale.
  float Fraction() const;
  bool Held() const;

  /// Zooms by `factor` (above 1 out, below 1 in) keeping the world point under `screen` there.
  void ZoomAt(Vec2 screen, float factor);
  /// Moves the view with a finger that moved `screenDelta` canvas units.
  void Pan(Vec2 screenDelta);
  /// Gives the view back to the walk: the camera follows the walker again at the walk's zoom.
  void ReturnToWalk();
  /// A tap at `screen`: a painted country's card, else the card goes.
  void TapAt(Vec2 screen);
  /// The small countries' markers, by part number.
  const std::map<int, Image*>& Markers() const { return markers_; }

  void Awake() override;
  void LateUpdate() override;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e, float amount) override;

 private:
  void Hold();
  void ClampView();
  void MakeMarkers();
  void UpdateMarkers();
  Vec2 ToWorld(Vec2 screen) const;
  float PinchGap() const;
  Vec2 PinchCentre() const;

  float walkSize_ = 800;
  /// Where each finger on the map is.
  std::map<int, Vec2> touches_;
  float pinchGap_ = 0;
  /// Two fingers were down in this gesture: its releases are not taps.
  bool multi_ = false;
  double lastTap_ = -1;
  float shownSize_ = -1;
  bool overviewFilled_ = false;
  std::map<int, Image*> markers_;
  std::shared_ptr<Sprite> ring_;
};

}  // namespace vx
