#include "platform/render/SideFill.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vx {
namespace {

// The shrunk strip ends this many pixels long: its colours change smoothly along the bar.
constexpr int kEndLength = 16;

SDL_Rect CanvasRect(const Letterbox& box) {
  const int x0 = static_cast<int>(std::lround(box.offsetX));
  const int y0 = static_cast<int>(std::lround(box.offsetY));
  const int x1 = static_cast<int>(std::lround(box.offsetX + box.reference.x * box.scale));
  const int y1 = static_cast<int>(std::lround(box.offsetY + box.reference.y * box.scale));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool HasBars(const Letterbox& box) { return box.offsetX >= 0.5f || box.offsetY >= 0.5f; }

struct Rgb {
  float r = 0, g = 0, b = 0;
};

/// One bar from one strip; `tall` strips run down the screen (bars left and right).
void FillBarDirect(const PixelRef& out, const IRect& strip, const IRect& bar, bool tall) {
  const IRect all{0, 0, out.width, out.height};
  const IRect st = strip.Intersect(all), br = bar.Intersect(all);
  if (st.Empty() || br.Empty()) return;
  const int length = tall ? st.h : st.w, across = tall ? st.w : st.h;
  std::vector<Rgb> line(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    Rgb sum;
    for (int k = 0; k < across; ++k) {
      const std::uint32_t p = tall ? out.Row(st.y + i)[st.x + k] : out.Row(st.y + k)[st.x + i];
      sum.r += (p >> 16) & 255;
      sum.g += (p >> 8) & 255;
      sum.b += p & 255;
    }
    line[i] = {sum.r / across, sum.g / across, sum.b / across};
  }
  while (line.size() > static_cast<std::size_t>(kEndLength)) {
    std::vector<Rgb> half((line.size() + 1) / 2);
    for (std::size_t i = 0; i < half.size(); ++i) {
      const Rgb& a = line[2 * i];
      const Rgb& b = line[std::min(2 * i + 1, line.size() - 1)];
      half[i] = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
    }
    line.swap(half);
  }
  // Along the whole bar, pixel centres over the line's samples, linearly between them.
  const int barLength = tall ? br.h : br.w;
  const int barStart = tall ? br.y : br.x;
  const int outLength = tall ? out.height : out.width;
  const float k = SideFill::Shade / 255.0f;
  for (int i = 0; i < barLength; ++i) {
    const float t = std::clamp((barStart + i + 0.5f) / outLength * line.size() - 0.5f, 0.0f,
                               static_cast<float>(line.size() - 1));
    const std::size_t a = static_cast<std::size_t>(t);
    const std::size_t b = std::min(a + 1, line.size() - 1);
    const float f = t - static_cast<float>(a);
    auto mix = [&](float x, float y) { return static_cast<std::uint32_t>(std::lround((x + (y - x) * f) * k)); };
    const std::uint32_t px = 0xFF000000u | mix(line[a].r, line[b].r) << 16 | mix(line[a].g, line[b].g) << 8 |
                             mix(line[a].b, line[b].b);
    if (tall) {
      std::fill_n(out.Row(br.y + i) + br.x, br.w, px);
    } else {
      for (int y = br.y; y < br.y + br.h; ++y) out.Row(y)[br.x + i] = px;
    }
  }
}

}  // namespace

SideFill::~SideFill() { Release(); }

void SideFill::Release() {
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frameW_ = frameH_ = 0;
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    if (scratch_[i]) SDL_DestroyTexture(scratch_[i]);
    scratch_[i] = nullptr;
    scratchW_[i] = scratchH_[i] = 0;
  }
}

SDL_Texture* SideFill::Target(SDL_Texture*& slot, int& w, int& h, int needW, int needH) {
  if (slot && w >= needW && h >= needH) return slot;
  if (slot) SDL_DestroyTexture(slot);
  w = std::max(w, needW);
  h = std::max(h, needH);
  slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!slot) {
    w = h = 0;
    return nullptr;
  }
  SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
  return slot;
}

bool SideFill::Begin(const Letterbox& box) {
  active_ = false;
  if (!enabled || !HasBars(box) || !SDL_RenderTargetSupported(renderer_)) return false;
  if (frame_ && (frameW_ != box.outputWidth || frameH_ != box.outputHeight)) {
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frameW_ = frameH_ = 0;
  }
  if (!Target(frame_, frameW_, frameH_, box.outputWidth, box.outputHeight)) {
    Log::Warning("[Render] no texture to draw the frame into ({}); black bars", SDL_GetError());
    enabled = false;
    return false;
  }
  active_ = SDL_SetRenderTarget(renderer_, frame_) == 0;
  return active_;
}

void SideFill::FillBar(const SDL_Rect& strip, const SDL_Rect& bar) {
  if (strip.w <= 0 || strip.h <= 0 || bar.w <= 0 || bar.h <= 0) return;
  // Halve until the strip is a line of kEndLength pixels or fewer: each halving averages four
  // pixels into one, so the last level is the strip blurred along the bar.
  SDL_Texture* src = frame_;
  SDL_Rect from = strip;
  int turn = 0;
  const bool tall = strip.h >= strip.w;
  while ((tall ? from.h : from.w) > kEndLength || (tall ? from.w : from.h) > 1) {
    const SDL_Rect to{0, 0, std::max(1, from.w / 2), std::max(1, from.h / 2)};
    SDL_Texture* dst = Target(scratch_[turn], scratchW_[turn], scratchH_[turn], std::max(to.w, strip.w / 2 + 1),
                              std::max(to.h, strip.h / 2 + 1));
    if (!dst || SDL_SetRenderTarget(renderer_, dst) != 0) return;
    SDL_RenderCopy(renderer_, src, &from, &to);
    src = dst;
    from = to;
    turn = 1 - turn;
  }
  // The line along the bar, smooth and darkened; then repeated across the bar unfiltered.
  const SDL_Rect line{0, 0, tall ? 1 : bar.w, tall ? bar.h : 1};
  SDL_Texture* lineTex = Target(scratch_[2], scratchW_[2], scratchH_[2], line.w, line.h);
  if (!lineTex || SDL_SetRenderTarget(renderer_, lineTex) != 0) return;
  SDL_SetTextureColorMod(src, Shade, Shade, Shade);
  SDL_RenderCopy(renderer_, src, &from, &line);
  SDL_SetTextureColorMod(src, 255, 255, 255);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureScaleMode(lineTex, SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, lineTex, &line, &bar);
  SDL_SetTextureScaleMode(lineTex, SDL_ScaleModeLinear);
}

void SideFill::FillDirect(const PixelRef& out, const Letterbox& box) {
  if (!enabled || !HasBars(box)) return;
  const SDL_Rect c = CanvasRect(box);
  const int w = box.outputWidth, h = box.outputHeight;
  if (box.offsetX >= 0.5f) {
    const int s = std::max(1, static_cast<int>(c.w * StripShare));
    FillBarDirect(out, {c.x, c.y, s, c.h}, {0, 0, c.x, h}, true);
    FillBarDirect(out, {c.x + c.w - s, c.y, s, c.h}, {c.x + c.w, 0, w - c.x - c.w, h}, true);
  } else {
    const int s = std::max(1, static_cast<int>(c.h * StripShare));
    FillBarDirect(out, {c.x, c.y, c.w, s}, {0, 0, w, c.y}, false);
    FillBarDirect(out, {c.x, c.y + c.h - s, c.w, s}, {0, c.y + c.h, w, h - c.y - c.h}, false);
  }
}

void SideFill::End(const Letterbox& box) {
  if (!active_) return;
  active_ = false;
  const SDL_Rect c = CanvasRect(box);
  const int w = box.outputWidth, h = box.outputHeight;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (box.offsetX >= 0.5f) {
    const int s = std::max(1, static_cast<int>(c.w * StripShare));
    FillBar({c.x, c.y, s, c.h}, {0, 0, c.x, h});
    FillBar({c.x + c.w - s, c.y, s, c.h}, {c.x + c.w, 0, w - c.x - c.w, h});
  } else {
    const int s = std::max(1, static_cast<int>(c.h * StripShare));
    FillBar({c.x, c.y, c.w, s}, {0, 0, w, c.y});
    FillBar({c.x, c.y + c.h - s, c.w, s}, {0, c.y + c.h, w, h - c.y - c.h});
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_, &c, &c);
}

}  // namespace vx
