#include "platform/render/PresentedFrame.h"

#include "platform/render/Texture.h"

namespace vx {

void PresentedFrame::TexturesOf(const DrawList& list, std::vector<std::pair<std::uint64_t, std::uint32_t>>& out) {
  out.clear();
  for (const DrawCommand& c : list.commands()) {
    if (c.texture) out.emplace_back(c.texture->id(), c.texture->version());
  }
}

void PresentedFrame::Keep(const DrawList& list) {
  list_ = list;
  TexturesOf(list, textures_);
  valid_ = true;
}

bool PresentedFrame::Matches(const DrawList& list) const {
  if (!valid_ || !list.SameCommandsAs(list_)) return false;
  // Same pointers may be new textures at an old address, or old ones drawn anew: ids and
  // versions tell.
  std::size_t i = 0;
  for (const DrawCommand& c : list.commands()) {
    if (!c.texture) continue;
    if (i >= textures_.size() || textures_[i].first != c.texture->id() || textures_[i].second != c.texture->version()) {
      return false;
    }
    ++i;
  }
  return i == textures_.size();
}

}  // namespace vx
