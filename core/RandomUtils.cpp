#include "core/RandomUtils.h"

#include "core/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/storage/Prefs.h"

namespace vx {

int RandomUtils::RandomSeed() {
  if (Prefs::HasKey(PrefKey::RandomSeed)) return Prefs::GetInt(PrefKey::RandomSeed);
  const int seed = Random::Range(0, 100000);
  Prefs::SetInt(PrefKey::RandomSeed, seed);
  return seed;
}

}  // namespace vx
