#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicDraw.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/RichText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx {
namespace {

struct Run {
  std::string text;
  TTF_Font* font = nullptr;
  int x = 0;  ///< from the line's start, pixels
  int width = 0;
  int voffset = 0;  ///< pixels up
  Color color;
};

struct Line {
  std::vector<Run> runs;
  int width = 0;
  int ascent = 0;
  int height = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
};

int Measure(TTF_Font* f, const std::string& s) {
  if (!f || s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

struct LayoutParams {
  Font* font = nullptr;
  float baseSize = 40;  ///< units
  bool bold = false;
  float pixelScale = 1;
  float maxWidth = std::numeric_limits<float>::infinity();  ///< pixels
  float lineSpacing = 1;
  Color defaultColor = Color::White();
};

void LayoutSpans(const std::vector<TextSpan>& spans, const LayoutParams& p, float sizeFactor,
                 Layout& out) {
  out = {};
  TTF_Font* baseFont = p.font->Handle(
      static_cast<int>(std::lround(p.baseSize * sizeFactor * p.pixelScale)), p.bold);
  if (!baseFont) return;
  out.lines.emplace_back();
  auto finishLine = [&](Line& l) {
    int lineSkip = TTF_FontLineSkip(baseFont);
    int ascent = TTF_FontAscent(baseFont);
    int descent = -TTF_FontDescent(baseFont);
    for (const Run& r : l.runs) {
      lineSkip = std::max(lineSkip, TTF_FontLineSkip(r.font));
      ascent = std::max(ascent, TTF_FontAscent(r.font) + std::max(0, r.voffset));
      descent = std::max(descent, -TTF_FontDescent(r.font) - std::min(0, r.voffset));
    }
    l.ascent = ascent;
    // Raised or lowered spans grow the line rather than being cut off.
    const int skip = static_cast<int>(std::lround(lineSkip * p.lineSpacing));
    l.height = std::max(skip, ascent - TTF_FontAscent(baseFont) + skip +
                                  std::max(0, descent + TTF_FontDescent(baseFont)));
  };
  for (const TextSpan& s : spans) {
    const float size = (s.size > 0 ? s.size : p.baseSize) * sizeFactor;
    TTF_Font* f = p.font->Handle(static_cast<int>(std::lround(size * p.pixelScale)), p.bold || s.bold);
    if (!f) f = baseFont;
    const Color col = s.color ? *s.color : p.defaultColor;
    const int voff = static_cast<int>(std::lround(s.voffset * sizeFactor * p.pixelScale));
    // Words keep their trailing spaces; a word that does not fit starts the next line.
    std::size_t i = 0;
    while (i < s.text.size()) {
      std::size_t j = i;
      while (j < s.text.size() && s.text[j] != ' ') ++j;
      while (j < s.text.size() && s.text[j] == ' ') ++j;
      std::string word = s.text.substr(i, j - i);
      i = j;
      Line* line = &out.lines.back();
      auto extend = [&](Line& l) -> Run& {
        if (l.runs.empty() || l.runs.back().font != f || l.runs.back().voffset != voff ||
            !(l.runs.back().color == col)) {
          Run r;
          r.font = f;
          r.x = l.width;
          r.voffset = voff;
          r.color = col;
          l.runs.push_back(std::move(r));
        }
        return l.runs.back();
      };
      if (!line->runs.empty() && std::isfinite(p.maxWidth)) {
        Run& last = extend(*line);
        std::string trial = last.text + word;
        std::string trimmed = trial;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        if (last.x + Measure(f, trimmed) > p.maxWidth) {
          if (last.text.empty()) line->runs.pop_back();
          finishLine(*line);
          out.lines.emplace_back();
          line = &out.lines.back();
          while (!word.empty() && word.front() == ' ') word.erase(word.begin());
          if (word.empty()) continue;
        }
      }
      Run& r = extend(*line);
      r.text += word;
      r.width = Measure(f, r.text);
      line->width = r.x + r.width;
    }
    if (s.lineBreak) {
      finishLine(out.lines.back());
      out.lines.emplace_back();
    }
  }
  finishLine(out.lines.back());
  for (Line& l : out.lines) {
    // Trailing spaces do not count for alignment.
    if (!l.runs.empty()) {
      Run& r = l.runs.back();
      std::string trimmed = r.text;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      l.width = r.x + Measure(r.font, trimmed);
    }
    out.width = std::max(out.width, l.width);
    out.height += l.height;
  }
}

void BlitOver(const SDL_Surface* src, Bitmap& dst, int ox, int oy) {
  for (int y = 0; y < src->h; ++y) {
    const int dy = oy + y;
    if (dy < 0 || dy >= dst.height) continue;
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
    for (int x = 0; x < src->w; ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dst.width) continue;
      const std::uint32_t p = row[x];
      const std::uint32_t a8 = p >> 24;
      if (a8 == 0) continue;
      std::uint8_t* d = &dst.pixels[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
      // Over nothing, or opaque: the source pixel as it is (what the blend below gives then).
      if (d[3] == 0 || a8 == 255) {
        d[0] = static_cast<std::uint8_t>((p >> 16) & 255);
        d[1] = static_cast<std::uint8_t>((p >> 8) & 255);
        d[2] = static_cast<std::uint8_t>(p & 255);
        d[3] = static_cast<std::uint8_t>(a8);
        continue;
      }
      const float sa = a8 / 255.0f;
      const float da = d[3] / 255.0f;
      const float oa = sa + da * (1 - sa);
      const float sr = ((p >> 16) & 255), sg = ((p >> 8) & 255), sb = (p & 255);
      auto mix = [&](float s, std::uint8_t dc) {
        return static_cast<std::uint8_t>(std::lround((s * sa + dc * da * (1 - sa)) / oa));
      };
      d[0] = mix(sr, d[0]);
      d[1] = mix(sg, d[1]);
      d[2] = mix(sb, d[2]);
      d[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }
  }
}

}  // namespace

struct Text::Cache {
  // What the current raster was made from.
  bool valid = false;
  std::string text, font;
  float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0, rectW = 0, rectH = 0, scale = 0;
  Style style = Style::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Wrap wrap = Wrap::Wrap;
  VerticalOverflow vo = VerticalOverflow::Overflow;
  bool rich = true, bestFit = false;
  Color baked{1, 1, 1, 1};
  // The raster and where it sits in the rectangle.
  Texture texture;
  Rect placement;
  bool hasColorTags = false;
  bool empty = true;
  float usedSize = 0;
  int layouts = 0;
  // Preferred size, measured at one pixel per unit.
  bool prefValid = false;
  std::string prefText, prefFont;
  float prefSize = 0, prefWidth = 0, prefLineSpacing = 0;
  Style prefStyle = Style::Normal;
  bool prefRich = true;
  Wrap prefWrap = Wrap::Wrap;
  Vec2 preferred{0, 0};
};

Text::Text() : cache_(std::make_unique<Cache>()) { raycastTarget = true; }
Text::~Text() = default;

int Text::layoutCount() const { return cache_->layouts; }
float Text::usedFontSize() const { return cache_->usedSize > 0 ? cache_->usedSize : fontSize; }

Vec2 Text::PreferredSize() const {
  Cache& c = *cache_;
  const Rect r = RectTransformUtility::LocalRect(gameObject());
  const float width = horizontalOverflow == Wrap::Wrap ? r.width : -1;
  if (c.prefValid && c.prefText == text && c.prefFont == font && c.prefSize == fontSize &&
      c.prefStyle == fontStyle && c.prefRich == richText && c.prefWrap == horizontalOverflow &&
      c.prefWidth == width && c.prefLineSpacing == lineSpacing) {
    return c.preferred;
  }
  c.prefValid = true;
  c.prefText = text;
  c.prefFont = font;
  c.prefSize = fontSize;
  c.prefStyle = fontStyle;
  c.prefRich = richText;
  c.prefWrap = horizontalOverflow;
  c.prefWidth = width;
  c.prefLineSpacing = lineSpacing;
  c.preferred = {0, 0};
  auto f = Font::Load(font);
  if (!f || text.empty()) return c.preferred;
  LayoutParams p;
  p.font = f.get();
  p.baseSize = fontSize;
  p.bold = fontStyle == Style::Bold;
  p.lineSpacing = lineSpacing;
  const auto spans = ParseRichText(text, fontSize, richText);
  Layout noWrap;
  LayoutSpans(spans, p, 1, noWrap);
  float h = static_cast<float>(noWrap.height);
  if (width > 0) {
    p.maxWidth = width;
    Layout wrapped;
    LayoutSpans(spans, p, 1, wrapped);
    h = static_cast<float>(wrapped.height);
  }
  c.preferred = {static_cast<float>(noWrap.width), h};
  return c.preferred;
}

void Text::Populate(DrawContext& ctx) {
  Cache& c = *cache_;
  const float scale = std::max(0.01f, ctx.canvasScale);
  const Rect r = ctx.rect;
  const bool sameShape = c.valid && c.text == text && c.font == font && c.fontSize == fontSize &&
                         c.style == fontStyle && c.alignment == alignment &&
                         c.wrap == horizontalOverflow && c.vo == verticalOverflow &&
                         c.lineSpacing == lineSpacing && c.rich == richText &&
                         c.bestFit == resizeTextForBestFit && c.minSize == resizeTextMinSize &&
                         c.maxSize == resizeTextMaxSize && c.rectW == r.width &&
                         c.rectH == r.height && c.scale == scale;
  const Color rgb{color.r, color.g, color.b, 1};
  if (!sameShape || (c.hasColorTags && !(c.baked == rgb))) {
    c.valid = true;
    c.text = text;
    c.font = font;
    c.fontSize = fontSize;
    c.style = fontStyle;
    c.alignment = alignment;
    c.wrap = horizontalOverflow;
    c.vo = verticalOverflow;
    c.lineSpacing = lineSpacing;
    c.rich = richText;
    c.bestFit = resizeTextForBestFit;
    c.minSize = resizeTextMinSize;
    c.maxSize = resizeTextMaxSize;
    c.rectW = r.width;
    c.rectH = r.height;
    c.scale = scale;
    c.baked = rgb;
    ++c.layouts;
    c.empty = true;
    auto f = Font::Load(font);
    if (f && !text.empty()) {
      const auto spans = ParseRichText(text, fontSize, richText);
      c.hasColorTags = std::any_of(spans.begin(), spans.end(), [](const TextSpan& s) { return s.color.has_value(); });
      LayoutParams p;
      p.font = f.get();
      p.baseSize = fontSize;
      p.bold = fontStyle == Style::Bold;
      p.pixelScale = scale;
      p.lineSpacing = lineSpacing;
      p.defaultColor = c.hasColorTags ? rgb : Color::White();
      if (horizontalOverflow == Wrap::Wrap) p.maxWidth = std::max(1.0f, r.width * scale);
      Layout layout;
      float factor = 1;
      if (resizeTextForBestFit && fontSize > 0) {
        // Largest whole size in [min, max] that fits the rectangle.
        int lo = static_cast<int>(std::max(1.0f, resizeTextMinSize));
        int hi = static_cast<int>(std::max<float>(lo, resizeTextMaxSize));
        int best = lo;
        while (lo <= hi) {
          const int mid = (lo + hi) / 2;
          LayoutSpans(spans, p, mid / fontSize, layout);
          const bool fits = layout.height <= r.height * scale + 0.5f &&
                            (horizontalOverflow == Wrap::Wrap || layout.width <= r.width * scale + 0.5f);
          if (fits) {
            best = mid;
            lo = mid + 1;
          } else {
            hi = mid - 1;
          }
        }
        factor = best / fontSize;
      }
      LayoutSpans(spans, p, factor, layout);
      c.usedSize = fontSize * factor;
      if (verticalOverflow == VerticalOverflow::Truncate) {
        int h = 0;
        std::size_t keep = 0;
        for (const Line& l : layout.lines) {
          if (keep > 0 && h + l.height > r.height * scale + 0.5f) break;
          h += l.height;
          ++keep;
        }
        layout.lines.resize(keep);
        layout.height = h;
        layout.width = 0;
        for (const Line& l : layout.lines) layout.width = std::max(layout.width, l.width);
      }
      if (layout.width > 0 && layout.height > 0) {
        Bitmap img;
        img.width = layout.width + 2;
        img.height = layout.height;
        img.pixels.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
        int top = 0;
        const float ax = AnchorX(alignment);
        for (const Line& l : layout.lines) {
          const int lineX = static_cast<int>(std::lround((layout.width - l.width) * ax));
          const int baseline = top + l.ascent;
          for (const Run& run : l.runs) {
            if (run.text.empty()) continue;
            const SDL_Color sc{static_cast<Uint8>(std::lround(Clamp01(run.color.r) * 255)),
                               static_cast<Uint8>(std::lround(Clamp01(run.color.g) * 255)),
                               static_cast<Uint8>(std::lround(Clamp01(run.color.b) * 255)),
                               static_cast<Uint8>(std::lround(Clamp01(run.color.a) * 255))};
            SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), sc);
            if (!s) continue;
            if (sc.a < 255) {
              // Blended output carries the colour's alpha already on recent SDL_ttf; make sure.
              SDL_SetSurfaceAlphaMod(s, 255);
            }
            BlitOver(s, img, lineX + run.x + 1, baseline - TTF_FontAscent(run.font) - run.voffset);
            SDL_FreeSurface(s);
          }
          top += l.height;
        }
        const float w = img.width / scale, h = img.height / scale;
        c.placement = {r.x + (r.width - w) * ax, r.y + (r.height - h) * AnchorY(alignment), w, h};
        c.texture.SetImage(std::move(img));
        c.empty = false;
      }
    } else if (!f && !text.empty()) {
      c.hasColorTags = false;
    }
  }
  if (c.empty) return;
  const Color tint = c.hasColorTags ? Color{1, 1, 1, color.a * transitionTint.a * ctx.alpha}
                                    : DrawColor(ctx.alpha);
  const Color8 col = Color8::From(tint);
  if (col.a == 0) return;
  EmitPiece(ctx.list, ctx.matrix, &c.texture, c.placement, {}, col);
}

}  // namespace vx
