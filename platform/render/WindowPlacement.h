#pragma once
// Where a desktop window opens: the size asked for (9:16 by default) made to fit the screen's
// usable area (the screen less its panels and docks), or the place it was left at last time
// when that is still on a screen. Pure geometry, so it is tested without a display.
#include <vector>

namespace vx {

/// A rectangle in screen coordinates (pixels of the desktop, y down).
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
  bool Contains(const ScreenRect& r) const {
    return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
  }
};

struct WindowPlacement {
  ScreenRect rect;         ///< the window's inside, without its frame
  bool positioned = false; ///< rect.x and rect.y say where; else centred on the first screen
  bool fullScreen = false;
  bool operator==(const WindowPlacement&) const = default;

  /// Room kept above and below a window for its title bar and frame.
  static constexpr int FrameMargin = 80;
  static constexpr int MinSide = 64;

  /// `width` x `height`, shrunk as a whole (the shape kept) until it fits `area` with the frame
  /// margin, centred in it.
  static WindowPlacement Fit(int width, int height, const ScreenRect& area);
  /// The remembered placement when it still fits on one of `areas` (screens' usable areas,
  /// the first the primary one), its size shrunk to fit when a screen got smaller; otherwise
  /// the default size fitted to the primary screen. Full screen is kept either way.
  static WindowPlacement Restore(const WindowPlacement& remembered, int defaultWidth, int defaultHeight,
                                 const std::vector<ScreenRect>& areas);
};

}  // namespace vx
