#pragma once
// The daily gift: three boxes pop in, the player opens one, a short reveal shows the hints it
// holds, and the player collects them or watches a rewarded advert for twice as many.
// Collecting marks the day's gift as taken and schedules the daily reminder; opening a box the
// next time cancels the pending one.
#include "platform/routine/Routine.h"
#include "ui/BasicModal.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace vx {

class Button;
class CanvasGroup;
class GameObject;
class Text;

class DailyGiftModal : public BasicModal {
 public:
  /// The alert when the video to double the gift did not come.
  static constexpr const char* NoVideoTitle = "NO VIDEO RIGHT NOW";
  static constexpr const char* NoVideoMessage = "The video did not load.<br>Your gift is safe: try again in a moment.";
  static constexpr std::string_view TemplateName = "DailyGiftModal";
  static constexpr std::string_view ReminderTitle = "Vexaloo";
  static constexpr std::string_view ReminderText = "Your daily reward is ready!";
  static constexpr long long ReminderDelay = 23 * 3600 + 59 * 60 + 59;
  static constexpr float AdWaitSeconds = 6;
  static constexpr float AdPollSeconds = 0.5f;
  static constexpr float HintInterval = 0.075f;
  static constexpr float HideDelay = 3.5f;
  /// Pop-in of the collected view, after the buttons have shrunk away.
  static constexpr float CollectedDelay = 0.3f;
  static constexpr float CollectedPopIn = 0.4f;

  std::vector<Button*> giftButtons;
  CanvasGroup* selectGroup = nullptr;
  CanvasGroup* claimGroup = nullptr;
  Text* prizeLabel = nullptr;
  Text* doublePrizeLabel = nullptr;
  GameObject* prizeView = nullptr;
  Button* claimButton = nullptr;
  Button* claimDoubleButton = nullptr;
  /// What the card shows after collecting, in place of the prize's bulb and the buttons.
  GameObject* collectedView = nullptr;
  bool isClaimed = false;
  bool isDoubleClaimed = false;
  int selected = -1;
  std::array<int, 3> gifts{1, 2, 3};

  /// Called after collecting (the home screen refreshes its hint counter).
  std::function<void()> OnClaim;
  /// Flies `count` hint particles into the home counter, calling `landed` once per arrival.
  /// Without it the hints are credited one every HintInterval seconds here.
  std::function<void(int count, std::function<void()> landed)> SpawnHintParticles;
  /// Called after every hint credited (the home screen's UpdateView).
  std::function<void()> OnHintCredited;

  /// Registers the template builder (safe to call again).
  static void RegisterTemplate();
  /// The modal laid out over the whole of `parent` (a root canvas of its own when null).
  static GameObject* Build(GameObject* parent);
  /// Instantiates the registered template under `parent`, registering it first when needed.
  static DailyGiftModal* Create(GameObject* parent);

  void SelectGift(int index);
  void Claim(bool isDouble);
  void ClaimDouble();

  /// "{0} HINT{1}": "1 HINT", "2 HINTS".
  static std::string PrizeText(int amount);
  bool waitingForAd() const { return waitRoutine_ != 0; }

  void Start() override;
  void OnDestroy() override;

 private:
  Routine Reveal(int index);
  Routine WaitForAd();
  Routine CreditHints(int amount);
  void HintLanded();
  void ShowAdvert();
  void AdLoadTimeout();

  RoutineId waitRoutine_ = 0;
};

}  // namespace vx
