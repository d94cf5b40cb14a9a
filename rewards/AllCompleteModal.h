#pragma once
// The celebration after the last flag of the main list: two animated stages with harp sounds,
// and a continue button into the first level of the next tour.
#include "platform/core/Component.h"

#include <string_view>

namespace vx {

class Animator;

class AllCompleteModal : public Component {
 public:
  static constexpr float FirstHarpDelay = 1.0f;
  static constexpr float SecondHarpDelay = 2.0f;
  static constexpr const char* SecondStageTrigger = "Sequence_2";

  Animator* animator = nullptr;

  /// Moves the celebration to its second stage (called by the first stage's animation).
  void NextSequence();
  /// The continue button: enters the game scene, which starts the current level.
  void Continue();

  void OnEnable() override;

 private:
  Routine PlayAfter(float seconds, std::string_view sound);
};

}  // namespace vx
