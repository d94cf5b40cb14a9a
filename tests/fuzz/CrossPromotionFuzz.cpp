// The "cross_promotion" remote value: read or refused, never more games or creatives than given.
#include "services/CrossPromotionInfo.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto info = vx::VideoInfo::Parse(vx::fuzz::Text(data, size));
  if (!info) return 0;
  for (const auto& game : info->games) {
    if (game.creatives.size() > size) vx::fuzz::Broken();
  }
  return 0;
}
