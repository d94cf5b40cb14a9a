// A level definition: any text is read or refused, and what is read can be judged and linked.
#include "levels/LevelData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto level = vx::LevelData::Parse("Levels/Level_7", vx::fuzz::Text(data, size));
  if (!level) return 0;
  level->Number();
  level->CompareColors(level->colors);
  const int regions = static_cast<int>(level->flagPrefab.dyeAreas.size());
  for (int i = 0; i < regions && i < 64; ++i) level->flagPrefab.LinkedWith(i);
  return 0;
}
