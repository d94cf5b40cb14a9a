#include "core/RandomUtils.h"

#include "platform/core/Random.h"
#include "platform/storage/Prefs.h"

namespace vx {

int RandomUtils::RandomSeed() {
  if (Prefs::HasKey("RandomSeed")) return Prefs::GetInt("RandomSeed");
  const int seed = Random::Range(0, 100000);
  Prefs::SetInt("RandomSeed", seed);
  return seed;
}

}  // namespace vx
