#pragma once
#include "platform/render/DrawList.h"
#include "platform/storage/Bitmap.h"

namespace vx {

/// CPU part of a masked drop: the disc of colour times the mask's alpha, over the part of the
/// mask's rectangle the disc covers, clipped to the output. One pixel of smooth edge on the
/// disc; the mask is sampled bilinearly. Writes ARGB8888 (premultiplied: no) rows.
struct DropRaster {
  int x = 0, y = 0;  ///< where `pixels` go in the output
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  ///< ARGB8888
};

/// False when nothing of the drop is visible.
bool CompositeDrop(const DrawCommand& drop, const Bitmap& mask, int outputWidth, int outputHeight,
                   DropRaster& out);

}  // namespace vx
