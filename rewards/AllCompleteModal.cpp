#include "rewards/AllCompleteModal.h"

#include "core/GameContext.h"
#include "core/SceneMaster.h"
#include "platform/ui/Animator.h"
#include "services/AudioManager.h"

namespace vx {

void AllCompleteModal::OnEnable() { StartRoutine(PlayAfter(FirstHarpDelay, AudioManager::Sound::Harp1)); }

void AllCompleteModal::NextSequence() {
  StartRoutine(PlayAfter(SecondHarpDelay, AudioManager::Sound::Harp2));
  if (animator) animator->SetTrigger(SecondStageTrigger);
}

void AllCompleteModal::Continue() { GameContext::Current().PlayRequest({}); }

Routine AllCompleteModal::PlayAfter(float seconds, std::string_view sound) {
  co_await WaitSeconds(seconds);
  AudioManager::Instance()->PlayAudio(sound, 1);
}

}  // namespace vx
