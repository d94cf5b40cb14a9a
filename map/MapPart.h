#pragma once
// One country (or pack level) of a map: its shape drawn over the map's background, coloured
// (highlight) or filled with the flag of the level it stands for.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace vx {

class Image;
struct MapPartData;

class MapPart : public Component {
 public:
  static constexpr float HighlightDelay = 2.0f;
  static constexpr float HighlightDuration = 0.5f;

  std::shared_ptr<const MapPartData> data;
  /// Level asset whose flag fills the part ("Levels/Level_250").
  std::string fillLevel;
  /// Mask pixels per map unit of the shape's picture (the map's).
  float maskScale = 1;
  /// Pixels per map unit the flag picture is made at: as drawn where the camera looks, the
  /// mask's own elsewhere (0: the mask's).
  float density = 0;
  /// The shape's picture; hidden while the part shows the plain background.
  Image* meshRenderer = nullptr;

  const std::string& Name() const;
  /// A point well inside the shape, in world units (set with the part).
  Vec2 standPosition;
  /// The shape's box in world units.
  Rect Box() const;
  /// Takes `color` at once.
  void SetView(Color color);
  /// Turns to `color` over 0.5 s, starting 2 s from now.
  void Highlight(Color color);
  /// Shows the flag; made at once when its picture is cached, else on PaintPending.
  void FillWithFlag();
  bool IsFilled() const { return filled_; }
  /// The flag is requested but not yet drawn.
  bool IsPending() const { return pending_; }
  /// Pixels of the flag picture at its density.
  float PicturePixels() const;
  /// Makes and shows the pending flag picture.
  void PaintPending();

 private:
  void ShowShape();
  float Density() const { return density > 0 ? density : maskScale; }
  bool filled_ = false;
  bool pending_ = false;
  bool highlighted_ = false;
};

}  // namespace vx
