#include "tools/gallery_app/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>

namespace vx {
namespace {

constexpr int kLabelHeight = 30;
constexpr int kGap = 12;

/// Box-filtered shrink by a whole factor into `dst` at (x, y): sharp thumbnails without moire.
void Shrink(SDL_Surface* src, SDL_Surface* dst, int x, int y, int factor) {
  const int w = src->w / factor, h = src->h / factor;
  const auto* sp = static_cast<const std::uint8_t*>(src->pixels);
  auto* dp = static_cast<std::uint8_t*>(dst->pixels);
  for (int ty = 0; ty < h; ++ty) {
    for (int tx = 0; tx < w; ++tx) {
      unsigned sum[3] = {0, 0, 0};
      for (int fy = 0; fy < factor; ++fy) {
        const auto* row = sp + (ty * factor + fy) * src->pitch + tx * factor * 4;
        for (int fx = 0; fx < factor; ++fx) {
          for (int c = 0; c < 3; ++c) sum[c] += row[fx * 4 + c];
        }
      }
      auto* out = dp + (y + ty) * dst->pitch + (x + tx) * 4;
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
      out[3] = 255;
    }
  }
}

}  // namespace

bool ContactSheet::Write(const std::vector<Entry>& entries, int width, int height, const std::filesystem::path& out) {
  if (entries.empty() || width <= 0 || height <= 0) return false;
  // Thumbnails about 180 pixels across for portrait sizes, 320 for landscape ones.
  const int factor = std::max(1, (width > height ? width / 320 : width / 180));
  const int tw = width / factor, th = height / factor;
  const int columns = std::min(static_cast<int>(entries.size()), width > height ? 5 : 8);
  const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
  const int cellW = tw + kGap, cellH = th + kLabelHeight + kGap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellW + kGap, rows * cellH + kGap, 32,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!sheet) return false;
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 44, 52));
  const bool ttf = TTF_WasInit() || TTF_Init() == 0;
  TTF_Font* font = ttf ? TTF_OpenFont(VEXALOO_ASSETS_DIR "/Fonts/Quicksand-Bold.ttf", 15) : nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int x = kGap + static_cast<int>(i % columns) * cellW;
    const int y = kGap + static_cast<int>(i / columns) * cellH;
    if (SDL_Surface* raw = IMG_Load(entries[i].png.string().c_str())) {
      if (SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0)) {
        if (pic->w == width && pic->h == height) Shrink(pic, sheet, x, y, factor);
        SDL_FreeSurface(pic);
      }
      SDL_FreeSurface(raw);
    }
    if (font) {
      if (SDL_Surface* label = TTF_RenderUTF8_Blended_Wrapped(font, entries[i].label.c_str(), {235, 238, 242, 255}, tw)) {
        SDL_Rect at{x, y + th + 4, label->w, label->h};
        SDL_BlitSurface(label, nullptr, sheet, &at);
        SDL_FreeSurface(label);
      }
    }
  }
  if (font) TTF_CloseFont(font);
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  const bool ok = IMG_SavePNG(sheet, out.string().c_str()) == 0;
  SDL_FreeSurface(sheet);
  return ok;
}

}  // namespace vx
