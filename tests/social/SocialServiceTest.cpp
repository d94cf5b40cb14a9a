#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/sdk/SimulatedGamesService.h"
#include "services/ServicesFixture.h"
#include "social/GPGSIds.h"
#include "social/SocialService.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

LeaderboardData Row(const std::string& id, std::int64_t score, int rank = 0, const std::string& name = {}) {
  LeaderboardData r;
  r.id = id;
  r.score = score;
  r.rank = rank;
  r.username = name.empty() ? id : name;
  return r;
}

std::vector<LeaderboardData> Rows(int n, std::int64_t top = 1000) {
  std::vector<LeaderboardData> rows;
  for (int i = 0; i < n; ++i) rows.push_back(Row("p" + std::to_string(i), top - 10 * i, i + 1));
  return rows;
}

TEST(SocialMerge, MergeSortAndRenumber) {
  struct Case {
    const char* name;
    std::vector<LeaderboardData> saved;
    std::vector<LeaderboardData> received;
    std::vector<LeaderboardData> expected;
  };
  const Case cases[] = {
      {"equal score: the saved row stays", {Row("x", 50, 3, "old")}, {Row("x", 50, 3, "new")}, {Row("x", 50, 3, "old")}},
      {"higher score replaces", {Row("x", 50, 3, "old")}, {Row("x", 60, 2, "new")}, {Row("x", 60, 2, "new")}},
      {"lower score does not", {Row("x", 50, 3, "old")}, {Row("x", 40, 5, "new")}, {Row("x", 50, 3, "old")}},
      {"new ids join, best first",
       {Row("a", 10, 9)},
       {Row("b", 30, 4), Row("c", 20, 7)},
       {Row("b", 30, 4), Row("c", 20, 5), Row("a", 10, 6)}},
      {"ranks consecutive from the top row's own rank, gaps closed",
       {},
       {Row("a", 90, 4), Row("b", 80, 7), Row("c", 70, 9)},
       {Row("a", 90, 4), Row("b", 80, 5), Row("c", 70, 6)}},
      {"ties keep first-seen order",
       {Row("s", 20, 1)},
       {Row("t", 20, 1), Row("u", 30, 1), Row("s", 20, 1)},
       {Row("u", 30, 1), Row("s", 20, 2), Row("t", 20, 3)}},
      {"nothing at all", {}, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SocialService::Merge(c.saved, c.received), c.expected) << c.name;
  }
}

TEST(SocialMerge, TrimKeepsThirtyWhileThePlayerIsAmongThem) {
  struct Case {
    int rows;
    int playerAt;  // -1: absent
    std::size_t kept;
  };
  const Case cases[] = {{35, 10, 30}, {35, 29, 30}, {35, 30, 35}, {35, 31, 35}, {35, -1, 30}, {30, 5, 30}, {12, -1, 12}};
  for (const auto& c : cases) {
    auto rows = Rows(c.rows);
    if (c.playerAt >= 0) rows[c.playerAt].username = "me";
    SocialService::Trim(rows, std::string("me"));
    EXPECT_EQ(rows.size(), c.kept) << c.rows << " rows, player at " << c.playerAt;
  }
  auto rows = Rows(35);
  SocialService::Trim(rows, std::nullopt);
  EXPECT_EQ(rows.size(), 30u);
}

class SocialServiceTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    SimulatedGamesOptions o;
    o.file = folder_ / "games_service.json";
    o.leaderboardId = GPGSIds::leaderboard_leaderboard();
    o.players = 60;
    o.seed = 42;
    o.playerName = "PaintPro";
    games_ = std::make_unique<SimulatedGamesService>(o);
    GamesService::SetCurrent(games_.get());
  }
  void TearDown() override {
    GamesService::SetCurrent(nullptr);
    ServicesFixture::TearDown();
    games_.reset();
  }
  /// Signs in and runs frames until the sign-in reports (at most `seconds` of game time).
  std::vector<bool> SignIn(double seconds = 3.0) {
    std::vector<bool> told;
    SocialService::Instance()->Authenticate([&told](bool ok) { told.push_back(ok); });
    for (int i = 0; i < seconds * 60 && told.empty(); ++i) engine_->Step();
    return told;
  }
  GameData& Data() { return GameManager::GameData(); }
  std::unique_ptr<SimulatedGamesService> games_;
};

TEST_F(SocialServiceTest, SignInSyncsTheBestScoreAndReportsDone) {
  games_->SetBoard({{"g1", "Top", 900}, {games_->LocalId(), "PaintPro", 120}, {"g2", "Low", 3}});
  EXPECT_EQ(SignIn(), std::vector<bool>{true});
  EXPECT_TRUE(log_.Contains("Social authenticated: True"));
  EXPECT_TRUE(log_.Contains("[LDPROFILE]: Name: PaintPro | ID: " + games_->LocalId()));
  EXPECT_EQ(Data().UserName, "PaintPro");
  EXPECT_EQ(Data().Score, 120);
  EXPECT_EQ(Data().OldScore, 120);
  EXPECT_TRUE(SocialService::Instance()->Authenticated());
  // Saved at once: a new process reads the synced score.
  EXPECT_EQ(DataManager::Load().Score, 120);
  // No second call when the 12 s pass later.
  Advance(13.0);
  EXPECT_EQ(log_.Count("Social authenticated"), 1);
}

TEST_F(SocialServiceTest, ServiceScoreOfZeroLeavesTheScore) {
  games_->SetBoard({{games_->LocalId(), "PaintPro", 0}});
  Data().Score = 40;
  Data().OldScore = 30;
  EXPECT_EQ(SignIn(), std::vector<bool>{true});
  EXPECT_EQ(Data().Score, 40);
  EXPECT_EQ(Data().OldScore, 30);
}

TEST_F(SocialServiceTest, SignInKeepsTheSavedScoreAndRestoresOnlyASaveWithoutOne) {
  // The player's row is the one with the player's id; "PaintPro" under another id is a namesake.
  struct Case {
    const char* name;
    std::optional<std::int64_t> own;  ///< the player's best on the service; none: no row
    std::int64_t namesake;            ///< 0: no namesake on the board
    int score, races;                 ///< the save
    int expected;                     ///< the save after the sign-in
    std::int64_t board;               ///< the player's best on the service afterwards (0: no row)
  };
  const Case cases[] = {
      {"a higher saved score is kept and reported again", 6, 0, 40, 0, 40, 40},
      {"a lower saved score is kept (points lost in races)", 50, 0, 10, 3, 10, 50},
      {"a save without a score is restored", 120, 0, 0, 0, 120, 120},
      {"a score raced down to nothing stays so", 5, 0, 0, 2, 0, 5},
      {"a namesake's score is never taken", std::nullopt, 22, 0, 0, 0, 0},
      {"a namesake's score is never taken beside the player's own", 5, 22, 0, 0, 5, 5},
      {"no row yet: the saved score is reported", std::nullopt, 22, 30, 0, 30, 30},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedGamesOptions o = games_->options();
    o.file = folder_ / ("games_sync_" + std::to_string(++round) + ".json");
    SimulatedGamesService device(o);
    GamesService::SetCurrent(&device);
    std::vector<SimulatedGamesService::Player> board{{"g1", "Top", 900}};
    if (c.namesake) board.push_back({"g2", "PaintPro", c.namesake});
    if (c.own) board.push_back({device.LocalId(), "PaintPro", *c.own});
    device.SetBoard(board);
    Data() = GameData{};
    Data().Score = c.score;
    Data().MultiplayerSessions = c.races;
    DataManager::Save();
    EXPECT_EQ(SignIn(), std::vector<bool>{true});
    Advance(3.0);  // a report, if any, and the refresh after it
    EXPECT_EQ(Data().Score, c.expected);
    EXPECT_EQ(DataManager::Load().Score, c.expected);
    const auto& now = device.Board();
    auto mine = std::find_if(now.begin(), now.end(), [&](const auto& p) { return p.id == device.LocalId(); });
    EXPECT_EQ(mine == now.end() ? 0 : mine->score, c.board);
    EXPECT_EQ(log_.Contains("Score reported: "), c.board > c.own.value_or(0)) << "a report only when the service held less";
    log_.Clear();
    GamesService::SetCurrent(games_.get());
  }
}

TEST_F(SocialServiceTest, RenamedAccountRenamesTheSavedRow) {
  Data().UserName = "A";
  Data().SavedUsers = {Row("x", 5, 1, "Z"), Row(games_->LocalId(), 4, 2, "A")};
  DataManager::Save();
  games_->SetPlayerName("B");
  SignIn();
  EXPECT_EQ(Data().UserName, "B");
  EXPECT_EQ(Data().SavedUsers[1].username, "B");
  EXPECT_EQ(Data().SavedUsers[0].username, "Z");
  EXPECT_EQ(DataManager::Load().SavedUsers[1].username, "B");
}

TEST_F(SocialServiceTest, SlowSignInTimesOutFirstAndStillCompletes) {
  games_->options().signInLatency = 20.0;
  std::vector<bool> told;
  SocialService::Instance()->Authenticate([&told](bool ok) { told.push_back(ok); });
  Advance(11.9);
  EXPECT_TRUE(told.empty());
  Advance(0.2);
  EXPECT_EQ(told, std::vector<bool>{false});
  Advance(10.0);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(SocialServiceTest, FailedSignInStillReadsAndReports) {
  games_->options().signInSucceeds = false;
  EXPECT_EQ(SignIn(), std::vector<bool>{true});
  EXPECT_TRUE(log_.Contains("Social authenticated: False"));
  EXPECT_FALSE(Data().UserName.has_value());
  EXPECT_TRUE(SocialService::Instance()->Authenticated());  // a local-user object exists all the same
}

TEST_F(SocialServiceTest, ReportScoreRefreshesTheSavedNeighbourhood) {
  SignIn();
  log_.Clear();
  SocialService::Instance()->ReportScore(50);
  Advance(3.0);
  EXPECT_TRUE(log_.Contains("Score reported: 50 - Status: True"));
  EXPECT_TRUE(log_.Contains("[LDPOPULATE] Got data: [{\"score\":"));
  EXPECT_TRUE(log_.Contains("[LDPOPULATE] Populated: 25"));
  const auto& saved = Data().SavedUsers;
  ASSERT_EQ(saved.size(), 25u);
  auto me = std::find_if(saved.begin(), saved.end(), [](const LeaderboardData& r) { return r.username == "PaintPro"; });
  ASSERT_NE(me, saved.end());
  EXPECT_EQ(me->score, 50);
  for (std::size_t i = 1; i < saved.size(); ++i) {
    EXPECT_GE(saved[i - 1].score, saved[i].score);
    EXPECT_EQ(saved[i].rank, saved[0].rank + static_cast<int>(i));
  }
  EXPECT_EQ(DataManager::Load().SavedUsers, saved);
  // The board keeps the best score across restarts of the service.
  SimulatedGamesService again(games_->options());
  auto board = again.Board();
  auto mine = std::find_if(board.begin(), board.end(), [&](const auto& p) { return p.id == games_->LocalId(); });
  ASSERT_NE(mine, board.end());
  EXPECT_EQ(mine->score, 50);
}

TEST_F(SocialServiceTest, FailedReportStillRefreshes) {
  SignIn();
  games_->options().reportSucceeds = false;
  SocialService::Instance()->ReportScore(70);
  Advance(3.0);
  EXPECT_TRUE(log_.Contains("Score reported: 70 - Status: False"));
  EXPECT_TRUE(log_.Contains("[LDPOPULATE] Populated: 25"));
}

TEST_F(SocialServiceTest, GeneratedBoardIsRankedAndKeptInTheDataFolder) {
  const auto& board = games_->Board();
  ASSERT_EQ(board.size(), 60u);
  for (std::size_t i = 1; i < board.size(); ++i) EXPECT_GE(board[i - 1].score, board[i].score);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "games_service.json"));
  SimulatedGamesService again(games_->options());
  EXPECT_EQ(again.LocalId(), games_->LocalId());
  EXPECT_EQ(again.Board().front().name, board.front().name);
}

}  // namespace
}  // namespace vx::test
