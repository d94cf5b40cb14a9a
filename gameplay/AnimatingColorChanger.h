#pragma once
// A colour wave through an object's children: every frame each child bobs up and down with a
// phase set by its x, and its colour follows its height from StartColor (trough) to EndColor
// (crest). The two animators differ only in how the colour reaches the child's graphic.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstddef>

namespace vx {

class GameObject;
class Graphic;

/// The wave shared by both animators; they supply only the last step, the colour's write.
class ColorWave : public Component {
 public:
  float verticalMultiplier = 3;
  float movementSpeed = 5;
  Color StartColor = Color::White();
  Color EndColor = Color::White();

  /// A child's height and colour on the wave.
  struct Sample {
    float y = 0;
    Color color;
  };
  /// Where a child at `x` sits on the wave at engine time `t`.
  Sample At(float x, double t) const;

  void Update() override;

 protected:
  /// Shows `color` on `graphic`, the graphic of the child being processed.
  virtual void WriteColor(Graphic& graphic, Color color) = 0;

 private:
  GameObject* choosenChild = nullptr;
};

/// Writes the colour through a colour override it owns, one for all children, copied onto
/// each child's graphic.
class AnimatingColorChanger : public ColorWave {
 public:
  /// The override: values set on it reach a graphic only when applied.
  struct ColorBlock {
    Color color = Color::White();
    void ApplyTo(Graphic& graphic) const;
  };

 protected:
  void WriteColor(Graphic& graphic, Color color) override;

 private:
  ColorBlock block_;  ///< made with the component
};

}  // namespace vx
