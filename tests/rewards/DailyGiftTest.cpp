#include "RewardsFixture.h"

#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/sdk/notifications/ScheduledNotifications.h"
#include "rewards/DailyGiftModal.h"
#include "rewards/DailyGiftNotifications.h"
#include "ui/AlertManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

namespace vx::test {
namespace {

/// 2026-12-22 18:00 in a zone five hours behind UTC (23:00 UTC).
constexpr std::int64_t Evening = 1797980400;
constexpr std::int64_t Hour = 3600;

class DailyGiftTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    const char* tz = std::getenv("TZ");
    oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "EST5", 1);  // fixed UTC-5, no zone files needed
    tzset();
    oldNow_ = GameData::NowSeconds;
    now_ = Evening;
    GameData::NowSeconds = [this] { return now_; };
    device_ = ScheduledNotifications::Create(dataFolder() / "notifications.json");
    device_->now = [this] { return now_; };
    LocalNotifications::SetCurrent(device_);
    BeforeAds();
    StartAds();
  }
  virtual void BeforeAds() {}
  void TearDown() override {
    LocalNotifications::SetCurrent(nullptr);
    GameData::NowSeconds = oldNow_;
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1); else unsetenv("TZ");
    tzset();
    RewardsFixture::TearDown();
  }

  DailyGiftModal* Open() {
    DailyGiftModal* modal = DailyGiftModal::Create(GameCanvasRoot());
    Frames(1);
    return modal;
  }
  /// Index of the box holding `amount` hints.
  static int BoxWith(const DailyGiftModal& m, int amount) {
    return static_cast<int>(std::find(m.gifts.begin(), m.gifts.end(), amount) - m.gifts.begin());
  }
  /// Opens the box holding `amount` and waits for the collect part.
  void Reveal(DailyGiftModal* m, int amount) {
    m->SelectGift(BoxWith(*m, amount));
    Advance(3.9);
  }
  std::int64_t SavedRewardTime() { return Saved().at("lastRewardTime").get<std::int64_t>(); }
  std::string AlertTitle() { return AlertManager::Instance()->titleLabel->text; }

  std::int64_t now_ = 0;
  std::function<std::int64_t()> oldNow_;
  std::optional<std::string> oldTz_;
  ScheduledNotifications* device_ = nullptr;
};

TEST_F(DailyGiftTest, BoxesPopInOneByOneAndTheOpenedOneRevealsItsPrize) {
  DailyGiftModal* m = Open();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->giftButtons.size(), 3u);
  std::array<int, 3> sorted = m->gifts;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 3>{1, 2, 3}));
  Advance(1.2);
  EXPECT_EQ(silent_->CountEffects("GiftAppear"), 3);

  const int chosen = BoxWith(*m, 2);
  ASSERT_TRUE(Input::TapObject(m->giftButtons[static_cast<std::size_t>(chosen)]->gameObject()));
  Frames(2);
  EXPECT_EQ(m->selected, chosen);
  EXPECT_EQ(m->prizeLabel->text, "2 HINTS");
  for (Button* b : m->giftButtons) EXPECT_FALSE(b->interactable);
  EXPECT_FALSE(m->claimGroup->interactable);
  Advance(1.2);
  EXPECT_EQ(silent_->CountEffects("DrumRoll"), 1);
  Advance(2.2);
  EXPECT_EQ(silent_->CountEffects("Gift"), 1);
  EXPECT_TRUE(m->claimGroup->interactable);
  EXPECT_TRUE(m->claimGroup->blocksRaycasts);
  Advance(1);
  EXPECT_FLOAT_EQ(m->claimButton->transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(m->claimDoubleButton->transform().localScale.x, 1);
}

TEST(DailyGiftPrizeText, SingularForOneHint) {
  EXPECT_EQ(DailyGiftModal::PrizeText(1), "1 HINT");
  EXPECT_EQ(DailyGiftModal::PrizeText(2), "2 HINTS");
  EXPECT_EQ(DailyGiftModal::PrizeText(3), "3 HINTS");
}

TEST_F(DailyGiftTest, CollectingCreditsHintsOneByOneSavesHidesAndSchedulesTheReminder) {
  GameData& data = GameManager::GameData();
  const int hints = data.Hints;
  DailyGiftModal* m = Open();
  int claims = 0;
  m->OnClaim = [&] { ++claims; };
  Reveal(m, 3);
  ASSERT_TRUE(Input::TapObject(m->claimButton->gameObject()));
  Frames(2);
  EXPECT_TRUE(m->isClaimed);
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(data.lastRewardTime, Evening);
  EXPECT_LT(data.Hints, hints + 3) << "credited as they land, not at once";
  Advance(0.5);
  EXPECT_EQ(data.Hints, hints + 3);
  EXPECT_EQ(silent_->CountEffects("Pop"), 3);

  m->Claim(false);  // a second tap changes nothing
  Advance(3.2);
  EXPECT_EQ(data.Hints, hints + 3);
  EXPECT_EQ(SavedRewardTime(), Evening);
  Advance(1);
  EXPECT_FALSE(m->IsActive());

  ASSERT_EQ(device_->scheduled().size(), 1u);
  const auto& [id, entry] = *device_->scheduled().begin();
  EXPECT_EQ(Prefs::GetString(PrefKey::DailyGiftReminder), std::to_string(id));
  EXPECT_EQ(entry.notification.title, "Vexaloo");
  EXPECT_EQ(entry.notification.text, "Your daily reward is ready!");
  EXPECT_EQ(entry.notification.channel, "vexaloo");
  EXPECT_EQ(entry.notification.repeatInterval, 24 * Hour);
  EXPECT_EQ(entry.notification.fireTime, Evening + 24 * Hour - 1);
  EXPECT_EQ(device_->channels().count("vexaloo"), 1u) << "the channel exists before the first reminder";
}

TEST_F(DailyGiftTest, OfferedOncePerLocalDayAndAgainAfterLocalMidnight) {
  GameData& data = GameManager::GameData();
  EXPECT_TRUE(data.IsDailyGiftReady()) << "never claimed";
  DailyGiftModal* m = Open();
  Reveal(m, 1);
  m->Claim(false);
  Advance(4);

  struct Moment {
    std::int64_t at;
    bool ready;
    const char* what;
  };
  for (const Moment& c : {Moment{Evening + 1 * Hour, false, "later the same evening"},
                          Moment{Evening + 2 * Hour, false, "past midnight UTC, still the same local day"},
                          Moment{Evening + 6 * Hour - 1, false, "a second before local midnight"},
                          Moment{Evening + 6 * Hour, true, "local midnight"},
                          Moment{Evening + 30 * Hour, true, "the next evening"}}) {
    now_ = c.at;
    EXPECT_EQ(data.IsDailyGiftReady(), c.ready) << c.what;
  }

  // The reloaded save file knows it too: the next run after midnight offers it once more.
  now_ = Evening + 3 * Hour;
  EXPECT_FALSE(DataManager::Load().IsDailyGiftReady());
  now_ = Evening + 7 * Hour;
  EXPECT_TRUE(DataManager::Load().IsDailyGiftReady());
}

TEST_F(DailyGiftTest, DoubleWithAReadyAdvertCollectsTwiceTheBox) {
  GameData& data = GameManager::GameData();
  const int hints = data.Hints;
  DailyGiftModal* m = Open();
  Reveal(m, 3);
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Watched);
  ASSERT_TRUE(Input::TapObject(m->claimDoubleButton->gameObject()));
  Frames(2);
  EXPECT_FALSE(m->claimDoubleButton->interactable);
  ASSERT_TRUE(sdk().IsShowing());
  for (int i = 0; i < 60 * 60 && !m->isClaimed; ++i) Frames(1);
  ASSERT_TRUE(m->isClaimed);
  EXPECT_EQ(m->doublePrizeLabel->text, "6 HINTS");
  EXPECT_TRUE(log_.Contains("New ad event: Rw_watched_daily_hint"));
  Advance(1);
  EXPECT_EQ(data.Hints, hints + 6);
}

TEST_F(DailyGiftTest, AnAdvertClosedEarlyCollectsTheSingleAmount) {
  GameData& data = GameManager::GameData();
  const int hints = data.Hints;
  DailyGiftModal* m = Open();
  Reveal(m, 2);
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::ClosedEarly, 2);
  m->ClaimDouble();
  for (int i = 0; i < 60 * 60 && !m->isClaimed; ++i) Frames(1);
  Advance(1);
  EXPECT_EQ(data.Hints, hints + 2);
}

/// The network never fills a rewarded video until the test says so.
class DailyGiftNoAdTest : public DailyGiftTest {
 protected:
  void BeforeAds() override { sdk().script().NextLoads(AdFormat::Rewarded, LoadOutcome::NoFill, 1000); }
};

TEST_F(DailyGiftNoAdTest, WithoutAnAdvertTheWaitEndsAfterSixSecondsWithAnErrorAndTheSingleGiftStillWorks) {
  GameData& data = GameManager::GameData();
  const int hints = data.Hints;
  DailyGiftModal* m = Open();
  Reveal(m, 1);
  m->ClaimDouble();
  Frames(1);
  EXPECT_TRUE(m->waitingForAd());
  EXPECT_EQ(AlertTitle(), "PROCESSING");
  EXPECT_FALSE(m->claimButton->interactable);
  Advance(5.8);
  EXPECT_TRUE(m->waitingForAd());
  Advance(0.4);
  EXPECT_FALSE(m->waitingForAd());
  EXPECT_EQ(AlertTitle(), DailyGiftModal::NoVideoTitle);
  EXPECT_EQ(AlertManager::Instance()->messageLabel->text, DailyGiftModal::NoVideoMessage);
  EXPECT_FALSE(m->isDoubleClaimed);
  EXPECT_TRUE(m->claimButton->interactable);
  EXPECT_TRUE(m->claimDoubleButton->interactable);
  EXPECT_FALSE(m->isClaimed);

  m->Claim(false);
  Advance(1);
  EXPECT_EQ(data.Hints, hints + 1);
}

TEST_F(DailyGiftNoAdTest, AnAdvertThatArrivesWhileWaitingIsShownAtTheNextPollBeforeTheTimeOut) {
  DailyGiftModal* m = Open();
  Reveal(m, 2);
  m->ClaimDouble();
  Frames(1);
  ASSERT_TRUE(m->waitingForAd());
  Advance(1.7);
  // The network fills from now on.
  sdk().script().Clear();
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Held);
  AdService::Instance()->IsRewardedVideoAvailable();  // asks for one
  for (int i = 0; i < 60 * 4 && !sdk().IsShowing(); ++i) Frames(1);
  ASSERT_TRUE(sdk().IsShowing()) << "shown once it loaded";
  EXPECT_FALSE(m->waitingForAd());
  Advance(1);
  EXPECT_FALSE(AlertManager::Instance()->modal->IsActive()) << "the busy alert is gone";
  Advance(5);
  EXPECT_NE(AlertTitle(), DailyGiftModal::NoVideoTitle) << "the time-out was cancelled";
  const auto lines = log_.Lines();
  EXPECT_GT(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l.text == "Waiting for ad load"; }),
            1);
}

TEST_F(DailyGiftNoAdTest, LeavingWhileWaitingTakesTheBusyAlertAway) {
  DailyGiftModal* m = Open();
  Reveal(m, 2);
  m->ClaimDouble();
  Frames(2);
  ASSERT_TRUE(AlertManager::Instance()->modal->IsActive());
  GameObject::Destroy(m->gameObject());
  Advance(7);
  EXPECT_FALSE(AlertManager::Instance()->modal->IsActive());
  EXPECT_NE(AlertTitle(), DailyGiftModal::NoVideoTitle) << "no time-out after the modal is gone";
}

// ---- Reminders ----

TEST_F(DailyGiftTest, OpeningABoxTheNextDayCancelsYesterdaysReminderAndCollectingReschedulesIt) {
  DailyGiftModal* m = Open();
  Reveal(m, 1);
  m->Claim(false);
  Advance(4);
  ASSERT_EQ(device_->scheduled().size(), 1u);
  const std::string first = Prefs::GetString(PrefKey::DailyGiftReminder);

  now_ = Evening + 24 * Hour;
  GameObject::Destroy(m->gameObject());
  DailyGiftModal* next = Open();
  next->SelectGift(0);
  Frames(1);
  EXPECT_TRUE(device_->scheduled().empty());
  EXPECT_FALSE(Prefs::HasKey(PrefKey::DailyGiftReminder));
  Advance(3.9);
  next->Claim(false);
  Frames(1);
  ASSERT_EQ(device_->scheduled().size(), 1u);
  const std::string second = Prefs::GetString(PrefKey::DailyGiftReminder);
  EXPECT_NE(second, first);
  EXPECT_EQ(device_->scheduled().begin()->second.notification.fireTime, now_ + 24 * Hour - 1);
}

TEST_F(DailyGiftTest, AStoredReminderIdThatDoesNotParseIsIgnoredWithALogLine) {
  Prefs::SetString(PrefKey::DailyGiftReminder, "not-a-number");
  DailyGiftModal* m = Open();
  m->SelectGift(1);
  Frames(1);
  EXPECT_TRUE(log_.Contains("ignoring notification id \"not-a-number\""));
  EXPECT_FALSE(Prefs::HasKey(PrefKey::DailyGiftReminder));
  EXPECT_EQ(m->selected, 1) << "the gift goes on";
  for (const char* bad : {"", "12abc", "99999999999999999999"}) {
    DailyGiftNotifications::CancelNotification(bad);
  }
  EXPECT_TRUE(log_.Contains("ignoring notification id \"12abc\""));
}

TEST_F(DailyGiftTest, ADueReminderIsShownLoggedAndMovesToTheNextDay) {
  const std::string id = DailyGiftNotifications::SendNotification("Vexaloo", "Your daily reward is ready!",
                                                                  DailyGiftModal::ReminderDelay, "flag_default");
  EXPECT_EQ(id, std::to_string(DailyGiftNotifications::LatestNotificationId()));
  Advance(2);
  EXPECT_EQ(device_->delivered(), 0);
  now_ += DailyGiftModal::ReminderDelay;
  Advance(1.5);
  EXPECT_EQ(device_->delivered(), 1);
  EXPECT_TRUE(log_.Contains("\"Vexaloo\": Your daily reward is ready!"));
  ASSERT_NE(device_->banner(), nullptr);
  EXPECT_TRUE(device_->banner()->activeSelf());
  Advance(ScheduledNotifications::BannerSeconds + 0.5);
  EXPECT_FALSE(device_->banner()->activeSelf());
  ASSERT_EQ(device_->scheduled().size(), 1u);
  EXPECT_EQ(device_->scheduled().begin()->second.notification.fireTime, Evening + DailyGiftModal::ReminderDelay + 24 * Hour);

  // Kept in the data folder: a later run knows the reminder and goes on numbering after it.
  ScheduledNotifications* later = ScheduledNotifications::Create(dataFolder() / "notifications.json");
  ASSERT_EQ(later->scheduled().size(), 1u);
  EXPECT_EQ(later->scheduled().begin()->first, std::stoi(id));
  EXPECT_EQ(later->Schedule({}), std::stoi(id) + 1);
}

TEST_F(DailyGiftTest, AnUnreadableReminderFileIsLoggedAndStartsEmpty) {
  const auto file = dataFolder() / "broken-notifications.json";
  {
    std::ofstream out(file);
    out << "{ not json";
  }
  ScheduledNotifications* device = ScheduledNotifications::Create(file);
  EXPECT_TRUE(device->scheduled().empty());
  EXPECT_TRUE(log_.Contains("is not a JSON object"));
  EXPECT_EQ(device->Schedule({}), 1);
}

}  // namespace
}  // namespace vx::test
