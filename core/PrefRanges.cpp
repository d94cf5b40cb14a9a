#include "core/PrefRanges.h"

#include "core/Counters.h"
#include "core/PrefKeys.h"
#include "platform/storage/Prefs.h"

namespace vx {

void PrefRanges::Install() {
  Prefs::SetIntRange(PrefKey::CurrentLevel, 1, Counters::MaxLevel);
  Prefs::SetIntRange(PrefKey::TutorialLevel, -1, Counters::MaxLevel);
  for (auto flag : {PrefKey::ProgressionFixed, PrefKey::HintUsed, PrefKey::ReviewShown, PrefKey::HowToPlayShown,
                    PrefKey::Sfx, PrefKey::MuteMusic, PrefKey::Vibration, PrefKey::ExploreUnlockNoticed}) {
    Prefs::SetIntRange(flag, 0, 1);
  }
  for (auto count : {PrefKey::EntranceCount, PrefKey::EntranceCountForCrossPromo, PrefKey::InterstitialAdImpression}) {
    Prefs::SetIntRange(count, 0, Counters::MaxInt);
  }
}

}  // namespace vx
