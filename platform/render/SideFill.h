#pragma once
// Fills the bars beside (or above and below) the letterboxed canvas with the screen's own edge,
// extended outwards and blurred, instead of black: the frame is drawn into a texture, the
// canvas is copied out of it, and each bar gets a strip along the canvas edge shrunk by
// halves (a box blur that costs almost nothing on the small sizes), stretched back to a line
// as long as the bar with linear filtering and darkened a little (so the playing column still
// reads as the screen), and that line repeated across the bar, which is a plain copy per row.
#include "platform/render/Letterbox.h"
#include "platform/render/SoftBlit.h"

#include <SDL.h>

#include <array>

namespace vx {

class SideFill {
 public:
  /// Share of the canvas width (or height) the edge strip takes.
  static constexpr float StripShare = 0.03f;
  /// Brightness of the bars against the canvas (255 = the same).
  static constexpr Uint8 Shade = 215;
  /// Off: black bars, as without this fill (benchmarks compare the two).
  static inline bool enabled = true;

  explicit SideFill(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SideFill();
  SideFill(const SideFill&) = delete;
  SideFill& operator=(const SideFill&) = delete;

  /// Before the frame: true when the frame now draws into the fill's texture (there are bars,
  /// the fill is on and the renderer can draw into textures).
  bool Begin(const Letterbox& box);
  /// After the frame: the canvas and the filled bars onto the output.
  void End(const Letterbox& box);
  void Release();
  /// The same fill on pixels the software path drew the canvas into directly: each strip is
  /// averaged across, halved along to a few values, stretched back along the bar and shaded.
  static void FillDirect(const PixelRef& out, const Letterbox& box);

 private:
  SDL_Texture* Target(SDL_Texture*& slot, int& w, int& h, int needW, int needH);
  void FillBar(const SDL_Rect& strip, const SDL_Rect& bar);

  SDL_Renderer* renderer_;
  SDL_Texture* frame_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  // Two textures the strip shrinks into, in turn, and the line it is stretched back into.
  std::array<SDL_Texture*, 3> scratch_{};
  std::array<int, 3> scratchW_{}, scratchH_{};
  bool active_ = false;
};

}  // namespace vx
