#include "core/GameData.h"

#include "core/Counters.h"
#include "core/DataManager.h"
#include "core/PrefRanges.h"
#include "core/Tour.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "tests/core/DataFolderFixture.h"

#include <gtest/gtest.h>

#include <ctime>

using vx::GameData;

namespace {

class GameDataTest : public DataFolderFixture {
 protected:
  void TearDown() override {
    GameData::NowSeconds = savedClock_;
    DataFolderFixture::TearDown();
  }
  std::function<std::int64_t()> savedClock_ = GameData::NowSeconds;
};

// Runs with the local time zone set to `tz` and puts the old one back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

std::int64_t LocalTime(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace

TEST_F(GameDataTest, TourFollowsTheStoredLevel) {
  const std::pair<int, int> cases[] = {{1, 0}, {205, 0}, {206, 1}, {410, 1}, {411, 2}, {1000, 4}};
  for (auto [level, tour] : cases) {
    GameData().SetCurrentLevel(level);
    EXPECT_EQ(vx::Tour::GetTour(), tour) << "level " << level;
  }
}

TEST_F(GameDataTest, DecrementFlagScoreStepsByTourAndNeverBelowTheStep) {
  struct Case {
    int level;
    int start;
    int step;
    std::vector<int> sequence;
  };
  const Case cases[] = {
      {1, 5, 1, {4, 3, 2, 1, 1}},
      {1, 0, 1, {1, 1}},
      {206, 5, 2, {3, 2, 2}},
      {411, 15, 3, {12, 9, 6, 3, 3}},
      {1000, 4, 3, {3, 3}},
      {205, -2147483647 - 1, 1, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " from " + std::to_string(c.start));
    GameData data;
    data.SetCurrentLevel(c.level);
    data.CurrentFlagScore = c.start;
    vx::LogCapture log;
    for (int expected : c.sequence) {
      data.DecrementFlagScore();
      EXPECT_EQ(data.CurrentFlagScore, expected);
    }
    EXPECT_EQ(log.Count("Decrease: " + std::to_string(c.step)), static_cast<int>(c.sequence.size()));
  }
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "decrementing does not save";
}

TEST_F(GameDataTest, ConsumeHintNeverGoesBelowZeroAndAlwaysSaves) {
  const std::pair<int, int> cases[] = {{3, 2}, {1, 0}, {0, 0}, {-4, 0}};
  for (auto [before, after] : cases) {
    std::filesystem::remove(SaveFile());
    GameData data;
    data.Hints = before;
    data.ConsumeHint();
    EXPECT_EQ(data.Hints, after);
    EXPECT_EQ(vx::DataManager::Load().Hints, after) << "from " << before;
  }
}

TEST_F(GameDataTest, DailyGiftReturnsAtLocalMidnight) {
  ScopedTimeZone zone("XST-3");  // three hours ahead of UTC, no daylight saving
  struct Case {
    const char* name;
    std::int64_t claimed;
    std::int64_t now;
    bool ready;
  };
  const Case cases[] = {
      {"never claimed", 0, LocalTime(2024, 3, 10, 12, 0), true},
      {"claimed 23:59, next midnight", LocalTime(2024, 3, 10, 23, 59), LocalTime(2024, 3, 11, 0, 0),
       true},
      {"claimed 23:59, one second before midnight", LocalTime(2024, 3, 10, 23, 59),
       LocalTime(2024, 3, 10, 23, 59, 59), false},
      {"claimed 00:01, late that day", LocalTime(2024, 3, 10, 0, 1), LocalTime(2024, 3, 10, 23, 59),
       false},
      {"claimed 00:01, next midnight", LocalTime(2024, 3, 10, 0, 1), LocalTime(2024, 3, 11, 0, 0),
       true},
      // 01:00 local is 22:00 UTC the day before: the UTC dates differ, the local ones do not.
      {"same local day across a UTC date change", LocalTime(2024, 3, 10, 1, 0),
       LocalTime(2024, 3, 10, 23, 0), false},
      {"new year", LocalTime(2024, 12, 31, 23, 0), LocalTime(2025, 1, 1, 0, 0), true},
      {"clock set back before the claim", LocalTime(2024, 3, 10, 12, 0),
       LocalTime(2024, 3, 9, 12, 0), false},
      {"clock set back a year", LocalTime(2024, 3, 10, 12, 0), LocalTime(2023, 3, 20, 12, 0),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData data;
    data.lastRewardTime = c.claimed;
    GameData::NowSeconds = [now = c.now] { return now; };
    EXPECT_EQ(data.IsDailyGiftReady(), c.ready);
  }
}

TEST_F(GameDataTest, ClaimingStampsTheCurrentInstantAndClosesTheGift) {
  GameData::NowSeconds = [] { return std::int64_t{1710000000}; };
  GameData data;
  ASSERT_TRUE(data.IsDailyGiftReady());
  data.MarkDailyRewardAsClaimed();
  EXPECT_EQ(data.lastRewardTime, 1710000000);
  EXPECT_FALSE(data.IsDailyGiftReady());
}

TEST_F(GameDataTest, ResetProgressKeepsEverythingButLevelAndScores) {
  GameData data;
  data.SetCurrentLevel(300);
  data.Score = 900;
  data.OldScore = 800;
  data.Coins = 55;
  data.Hints = 7;
  data.UnlockedSkins = {0, 2};
  data.OwnedPacks = {"europe"};
  data.FlagPackLevels = {{"europe", 4}};
  data.CreateNewSession(12);
  GameData expected = data;
  expected.Score = 0;
  expected.OldScore = 0;

  data.ResetProgress();
  EXPECT_EQ(data, expected);
  EXPECT_EQ(data.CurrentLevel(), 1);
  EXPECT_TRUE(vx::Prefs::HasKey("CurrentLevel")) << "stored at once";
}

TEST_F(GameDataTest, CurrentLevelLivesInPreferences) {
  GameData data;
  EXPECT_EQ(data.CurrentLevel(), 1);
  EXPECT_FALSE(data.IsOldUser());
  data.SetCurrentLevel(42);
  EXPECT_TRUE(data.IsOldUser());
  EXPECT_EQ(GameData().CurrentLevel(), 42);
}

TEST_F(GameDataTest, SessionsAndDerivedValues) {
  GameData data;
  EXPECT_FALSE(data.SessionExists());
  EXPECT_FALSE(data.CompareSession(0));
  data.CreateNewSession(7);
  data.Session->hints = {2, 0};
  data.CreateNewSession(7);
  EXPECT_TRUE(data.CompareSession(7));
  EXPECT_FALSE(data.CompareSession(8));
  EXPECT_TRUE(data.Session->hints.empty()) << "a new session starts without hints";

  data.Score = 10;
  data.OldScore = 25;
  EXPECT_EQ(data.ScoreDiff(), -15);
  data.UnlockSkin(3);
  data.UnlockSkin(3);
  data.SelectSkin(3);
  EXPECT_EQ(data.UnlockedSkins, (std::vector<int>{0, 3, 3}));
  EXPECT_EQ(data.SelectedSkin, 3);
}

TEST_F(GameDataTest, ACurrentLevelOutOfRangeIsTakenFromTheBackupAndTheFileKept) {
  // A level of 0 or less sends every visit of the main scene home; one at the integer's end
  // wraps round at the next win.
  struct Case {
    const char* stored;
    bool backup;  // the backup holds level 57
    int level;
    bool oldUser;
  };
  for (const Case& c : {Case{"0", true, 57, true}, Case{"-1", true, 57, true}, Case{"2147483647", true, 57, true},
                        Case{"1000001", true, 57, true}, Case{"-1", false, 1, false}}) {
    SCOPED_TRACE(std::string(c.stored) + (c.backup ? " with a backup" : ""));
    vx::Prefs::Close();
    const auto file = folder_ / "prefs.json";
    std::filesystem::remove(vx::BackupPath(file));
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(e.path());
    WriteRaw(file, std::string(R"({"int":{"CurrentLevel":)") + c.stored + R"(,"HintUsed":-1,"sfx":1}})");
    if (c.backup) WriteRaw(vx::BackupPath(file), R"({"int":{"CurrentLevel":57}})");
    vx::PrefRanges::Install();
    vx::LogCapture log;
    vx::Prefs::Open(file);
    EXPECT_EQ(GameData::StoredCurrentLevel(), c.level);
    EXPECT_EQ(GameData().IsOldUser(), c.oldUser);
    EXPECT_FALSE(vx::Prefs::HasKey("HintUsed")) << "a flag of -1 is no flag";
    EXPECT_EQ(vx::Prefs::GetInt("sfx"), 1);
    EXPECT_EQ(log.Count("\"CurrentLevel\" in section \"int\": " + std::string(c.stored) + " is out of range"), 1);
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      kept += e.path().filename().string().find("prefs.json.corrupt-") != std::string::npos;
    EXPECT_EQ(kept, 1);
  }
}

TEST_F(GameDataTest, SumsOfCountersStopAtTheirEnds) {
  constexpr int top = vx::Counters::MaxInt;
  EXPECT_EQ(vx::Counters::Add(top, 25), top);
  EXPECT_EQ(vx::Counters::Add(top - 1, 2), top);
  EXPECT_EQ(vx::Counters::Add(10, -25), 0);
  EXPECT_EQ(vx::Counters::Add(10, 25), 35);
  EXPECT_EQ(vx::Counters::NextLevel(vx::Counters::MaxLevel), vx::Counters::MaxLevel);
  EXPECT_EQ(vx::Counters::NextLevel(205), 206);

  GameData data;
  data.Coins = top - 10;
  data.Score = top;
  data.AddPendingReward({25, 5});
  data.AddPendingReward({25, 5});  // a second win before the first was paid
  EXPECT_EQ(data.PendingReward, (vx::LevelReward{50, 10}));
  EXPECT_TRUE(data.PayPendingReward());
  EXPECT_EQ(data.Coins, top);
  EXPECT_EQ(data.Score, top);
  EXPECT_FALSE(data.PayPendingReward()) << "paid once";
}
