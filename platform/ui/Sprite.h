#pragma once
// A picture for images and particles. Loaded by name from the resource store (name + ".png").
// 9-slice borders come from a "slices.json" in the sprite's folder or any folder above it
// ({"UI/Panels/Panel": {"border": [left, top, right, bottom]}}, pixels), or from a side-car
// "<name>.sprite.json" ({"border": [left, top, right, bottom]}).
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace vx {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  ///< pixels
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
 public:
  Sprite(std::string name, Bitmap image, SpriteBorder border = {});

  /// Through the resource store: the same object while anything holds it; null (and a log line
  /// once) when missing. Hold the pointer for as long as the picture is drawn.
  static std::shared_ptr<Sprite> Load(std::string_view name);
  /// Resource-store hook (ResourceStore::Load<Sprite>).
  static std::shared_ptr<Sprite> LoadResource(std::string_view name);
  /// A sprite made in code (generated masks, solid swatches, tests).
  static std::shared_ptr<Sprite> FromImage(std::string name, Bitmap image, SpriteBorder border = {});
  /// A filled disc of `diameter` pixels with a soft one-pixel edge.
  static std::shared_ptr<Sprite> Circle(int diameter);

  const std::string& name() const { return name_; }
  int width() const { return texture_.width(); }
  int height() const { return texture_.height(); }
  Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  const SpriteBorder& border() const { return border_; }
  void SetBorder(SpriteBorder b) { border_ = b; }
  const Texture& texture() const { return texture_; }
  Texture& texture() { return texture_; }
  /// Memory the pixels take (the store's budget for recently used assets counts it).
  std::size_t ByteSize() const { return texture_.image().pixels.size(); }
  /// Alpha 0..1 at normalised coordinates (u right, v up), bilinear.
  float AlphaAt(float u, float v) const;

 private:
  std::string name_;
  Texture texture_;
  SpriteBorder border_;
};

}  // namespace vx
