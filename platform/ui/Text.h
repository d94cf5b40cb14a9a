#pragma once
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <memory>
#include <string>

namespace vx {

class Font;

/// A text label rendered with SDL2_ttf. Fields are plain; the label lays out and rasterises
/// again only when something that shapes it changed (text, font, size, style, rectangle,
/// output scale, or the colour of a label with colour tags).
class Text : public Graphic {
 public:
  enum class Wrap { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };
  enum class Style { Normal, Bold };

  std::string text;
  /// Resource name ("Fonts/Nunito") or absolute path; empty = Font::Default().
  std::string font;
  float fontSize = 40;  ///< canvas units
  Style fontStyle = Style::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Wrap horizontalOverflow = Wrap::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;
  bool richText = true;
  /// Shrinks the size (down to resizeTextMinSize) until the text fits the rectangle.
  bool resizeTextForBestFit = false;
  float resizeTextMinSize = 10;
  float resizeTextMaxSize = 40;

  Text();
  ~Text() override;
  explicit Text(std::string t) : Text() { text = std::move(t); }

  void Populate(DrawContext& ctx) override;
  Vec2 PreferredSize() const override;
  float preferredWidth() const { return PreferredSize().x; }
  float preferredHeight() const { return PreferredSize().y; }
  /// Size actually used after best fit, as of the last layout.
  float usedFontSize() const;

  /// Layouts since creation (for tests and benchmarks of caching).
  int layoutCount() const;

  struct Cache;

 private:
  std::unique_ptr<Cache> cache_;
};

}  // namespace vx
