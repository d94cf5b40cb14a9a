#pragma once
// One paintable region of a flag: an image whose sprite is the region's shape (a paint mask).
// Its children are the drops painted into it and nothing else; at most two exist, the older
// colour showing under the new drop while it grows.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <functional>

namespace vx {

class GameObject;
class Image;
class GameController;

class DyeArea : public Component {
 public:
  static constexpr float DropScale = 15;
  static constexpr float DropGrowSeconds = 0.7f;
  static constexpr float HighlightSeconds = 0.1f;
  static constexpr float TapAlphaThreshold = 0.1f;
  static constexpr vx::Color HighlightColor{132 / 255.0f, 165 / 255.0f, 186 / 255.0f, 1};

  /// The region's own image (its shape); its colour shows the unpainted state and the press.
  Image* fillArea = nullptr;
  /// Called after every successful paint; set by the flag.
  std::function<void()> onFlagDyed;
  /// Painted by a hint: taps no longer repaint it.
  bool wasHinted = false;
  /// Diameter of a drop at scale 1, in canvas units; at DropScale it covers the whole flag.
  float dropSize = 150;

  bool Filled() const { return filled_; }
  /// The colour the region holds; clear while unpainted.
  vx::Color Color() const { return color_; }
  vx::Color baseColor() const { return baseColor_; }
  /// The most recent drop, or null.
  GameObject* fillPoint() const { return fillPoint_.Get(); }
  /// Where a finger paints this region: its own position (the centre of the largest disc in
  /// it), in screen units.
  Vec2 TapPoint() const;

  void Start() override;

  /// A tap paint with the palette's colour, from the pointer's position.
  void Fill();
  /// A paint by the system (hints, replayed hints, painting the whole flag): from the region's
  /// own position when `isHint`, else from the pointer.
  void Fill(bool isHint);
  /// Restores a colour silently: a full-size drop at once, no callback.
  void PreFill(vx::Color color);
  /// Press feedback on the unpainted image.
  void ToggleHighlight(bool value);
  void NotifyListeners();

  /// A player's tap on this region (the flag's surface names it): paints it and the regions
  /// linked with it.
  void Tap();

 private:
  /// Steps shared by every paint: the colour, the "same colour" check, the drop. False when
  /// nothing was painted.
  bool Paint(Vec2 local, float growSeconds);
  GameObject* AddDrop(Vec2 local, vx::Color color);
  Vec2 PointerLocal() const;
  static GameController* Controller();
  static bool PlayPrevented();

  bool filled_ = false;
  vx::Color color_ = vx::Color::Clear();
  vx::Color baseColor_ = vx::Color::White();
  Handle<GameObject> fillPoint_;
};

}  // namespace vx
