// Skin data: read or refused, and every animation of what is read picks a frame at any moment.
#include "skins/SkinData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto skin = vx::SkinData::Parse("Skins/Skin_1", vx::fuzz::Text(data, size));
  if (!skin) return 0;
  for (const auto& [name, anim] : skin->gamePrefab.animations) {
    for (float seconds : {0.0f, 0.7f, 3600.0f, 1e9f}) {
      const int frame = anim.FrameAt(seconds);
      if (frame < 0 || frame >= static_cast<int>(anim.frames.size())) vx::fuzz::Broken();
    }
  }
  return 0;
}
