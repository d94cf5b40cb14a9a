#pragma once
// What the window shows: the draw list last presented and the versions of the textures it drew,
// so that a frame whose list and pictures are the same is neither rasterised nor presented.
#include "platform/render/DrawList.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vx {

class PresentedFrame {
 public:
  /// Remembers `list` as the frame on screen (its textures are read now, while alive).
  void Keep(const DrawList& list);
  /// True when `list` would draw exactly what is on screen.
  bool Matches(const DrawList& list) const;
  /// When `list` differs from the frame on screen only in some of its drawing commands (the
  /// same commands in the same order, clips alike), the pixels those change, old place and
  /// new, as x0, y0, x1, y1 rounded outwards; false when the whole frame must be drawn.
  bool ChangedArea(const DrawList& list, int out[4]) const;
  /// The screen must be drawn again (exposed, resized, a new back end).
  void Forget() { valid_ = false; }
  bool valid() const { return valid_; }

 private:
  static void TexturesOf(const DrawList& list, std::vector<std::pair<std::uint64_t, std::uint32_t>>& out);
  DrawList list_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> textures_;
  bool valid_ = false;
};

}  // namespace vx
