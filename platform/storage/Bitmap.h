#pragma once
#include <cstdint>
#include <vector>

namespace vx {

/// A decoded picture in memory, 8-bit RGBA, rows top to bottom.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes

  std::uint8_t AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
  }
};

}  // namespace vx
