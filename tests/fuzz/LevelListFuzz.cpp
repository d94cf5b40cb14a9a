// A level list, and the same text as a flag pack (which embeds one): read or refused, and every
// entry of what is read has an asset name.
#include "levels/FlagPack.h"
#include "levels/Levels.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = vx::fuzz::Text(data, size);
  if (auto list = vx::Levels::Parse("LevelList_fuzz", text)) {
    const int n = static_cast<int>(list->list.size());
    for (int i = -1; i <= n && i < 64; ++i) list->AssetName(i);
    if (n > 0) list->GetIndex(list->list.back());
  }
  if (auto pack = vx::FlagPack::Parse("FlagPacks/fuzz", text)) pack->IsOnLastLevel(1);
  return 0;
}
