// The leaderboard scene as a player meets it: the normal view over the games service's rows
// and the rank climb over the saved rows, on the manual clock.
#include "core/DataManager.h"
#include "platform/sdk/GamesService.h"
#include "platform/ui/Image.h"
#include "social/LeaderboardEntry.h"
#include "social/LeaderboardTransition.h"
#include "social/SocialFixture.h"
#include "ui/AlertManager.h"
#include "ui/BasicModal.h"

#include <limits>

namespace vx::test {
namespace {

TEST(LeaderboardClimb, LandsOnTheFirstRowBelowTheNewScoreButNeverUnderItsOwn) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> scores;
    int self;
    std::int64_t newScore;
    int landing;
  };
  const Case cases[] = {
      {"the worked example", {100, 90, 80, 70}, 3, 95, 1},
      {"past every row", {100, 90, 80, 70}, 3, 120, 0},
      {"a second visit at the same score", {100, 95, 90}, 1, 95, 1},
      {"no row scores below the new score", {100, 95}, 1, 95, 1},
      {"the last row passing nobody", {100, 90, 80, 70}, 3, 75, 3},
      {"already on top", {95, 90}, 0, 120, 0},
      {"a score that went down", {100, 90, 80}, 1, 85, 1},
      {"no player's row", {100, 90}, -1, 95, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeaderboardTransition::LandingIndex(c.scores, c.self, c.newScore), c.landing) << c.name;
  }
}

class LeaderboardTest : public SocialFixture {
 protected:
  /// The saved neighbourhood, the player's row at the old score among them.
  void Saved(const std::vector<LeaderboardData>& rows, int oldScore, int newScore) {
    GameData& data = GameManager::GameData();
    data.SavedUsers = rows;
    data.OldScore = oldScore;
    data.Score = newScore;
    DataManager::Save();
  }
  const std::vector<LeaderboardEntry*>& Entries() { return Board()->entries(); }
  /// The rows top to bottom as drawn, with their ranks.
  std::vector<std::string> Order() {
    std::vector<LeaderboardEntry*> rows = Entries();
    std::stable_sort(rows.begin(), rows.end(), [](const LeaderboardEntry* a, const LeaderboardEntry* b) { return Y(a) > Y(b); });
    std::vector<std::string> names;
    for (const LeaderboardEntry* e : rows) names.push_back(e->UserName() + "@" + std::to_string(e->Rank()));
    return names;
  }
  LeaderboardEntry* Mine() {
    for (LeaderboardEntry* e : Entries()) {
      if (e->UserName() == Me) return e;
    }
    return nullptr;
  }
  static std::string Label(const LeaderboardEntry* e, const char* child) {
    const GameObject* obj = e->gameObject()->FindChild(std::string("Background/") + child);
    const auto* text = obj ? obj->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
  }
  static std::string AlertTitle() {
    AlertManager* alerts = AlertManager::HasInstance() ? AlertManager::Instance() : nullptr;
    if (!alerts || !alerts->modal || !alerts->modal->IsActive() || !alerts->titleLabel) return "";
    return alerts->titleLabel->text;
  }
  static bool GhostShown() {
    GameObject* ghost = GameObject::Find("Ghost_0");
    return ghost && ghost->activeSelf();
  }
  static float Y(const LeaderboardEntry* e) { return e->gameObject()->transform().anchoredPosition.y; }
  /// Runs until the painting scene is in, at most `seconds`; the time it took.
  double UntilMain(double seconds) {
    double t = 0;
    for (; t < seconds && ActiveScene() != "Main"; t += 1.0 / 60) Frames(1);
    return t;
  }
};

TEST_F(LeaderboardTest, ClimbOfTheWorkedExample) {
  Saved({Row(100, 5, "A"), Row(90, 6, "B"), Row(80, 7, "C"), Row(70, 8, Me)}, 70, 95);
  EnterLeaderboard(true);
  ASSERT_NE(Board(), nullptr);
  EXPECT_TRUE(SceneMaster::Params().empty());
  EXPECT_EQ(Order(), (std::vector<std::string>{"A@5", "B@6", "C@7", "PaintPro@8"}));
  EXPECT_EQ(Label(Mine(), "Score"), "70");
  EXPECT_TRUE(log_.Contains("Target rank: 6"));
  EXPECT_EQ(DataManager::Load().OldScore, 95);  // saved at the start
  // Input is blocked throughout: no way back, a block over everything.
  EXPECT_FALSE(GameObject::Find("BackButton"));
  ASSERT_TRUE(GameObject::Find("RaycastBlock"));

  Advance(1.9);
  EXPECT_EQ(Mine()->Rank(), 8) << "nothing moves for 2 s";
  EXPECT_EQ(audio_->CountEffects("Click"), 0);
  Advance(0.85);  // half-way through the move: counting up
  EXPECT_LT(Mine()->Rank(), 8);
  EXPECT_GT(Mine()->Rank(), 6);
  Advance(0.9);  // the move is over at 3.5 s
  EXPECT_EQ(Mine()->Rank(), 6);
  EXPECT_EQ(Label(Mine(), "Score"), "95");
  const std::vector<HapticKind> felt = haptics_->kinds();
  const auto selections = std::count(felt.begin(), felt.end(), HapticKind::Selection);
  EXPECT_GE(selections, 25);
  Advance(0.6);  // settled, the gap open
  EXPECT_EQ(Order(), (std::vector<std::string>{"A@5", "PaintPro@6", "B@7", "C@8"}));
  EXPECT_EQ(audio_->CountEffects("Success"), 1);
  // Entries in the order they were made: A, B, C, the player.
  EXPECT_NEAR(Y(Entries()[0]) - Y(Entries()[3]), Y(Entries()[3]) - Y(Entries()[1]), 1.0f) << "in a row's own slot";
  for (const int rank : {1, 2, 3}) EXPECT_NE(rank, Mine()->Rank());

  // About 6.3 s from the start it goes on to painting, and not before.
  Advance(6.1 - 4.35);
  EXPECT_EQ(ActiveScene(), "Leaderboard");
  EXPECT_LT(UntilMain(0.6), 0.6);
  EXPECT_EQ(GameManager::GameData().OldScore, 95);
}

TEST_F(LeaderboardTest, ClimbsThatOnceFailedEndInPaintingWithThePlayerPlaced) {
  struct Case {
    const char* name;
    std::vector<LeaderboardData> rows;
    int oldScore, newScore;
    std::vector<std::string> order;  ///< after the climb
    bool error;
  };
  const Case cases[] = {
      {"a second visit with the same score",
       {Row(100, 5, "A"), Row(95, 6, Me), Row(90, 7, "B")}, 95, 95, {"A@5", "PaintPro@6", "B@7"}, false},
      {"the last row, passing nobody",
       {Row(100, 5, "A"), Row(90, 6, "B"), Row(80, 7, "C"), Row(70, 8, Me)}, 70, 75,
       {"A@5", "B@6", "C@7", "PaintPro@8"}, false},
      {"on top already", {Row(95, 1, Me), Row(90, 2, "B")}, 95, 120, {"PaintPro@1", "B@2"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Saved(c.rows, c.oldScore, c.newScore);
    EnterLeaderboard(true);
    ASSERT_NE(Board(), nullptr);
    Advance(3.6);
    EXPECT_EQ(Order(), c.order);
    EXPECT_LT(UntilMain(3.5), 3.5);
    EXPECT_FALSE(log_.Contains("[Leaderboard]"));
  }
  // Without the player's row there is nothing to climb: straight on to painting.
  Saved({Row(100, 5, "A"), Row(90, 6, "B")}, 70, 95);
  EnterLeaderboard(true);
  EXPECT_LT(UntilMain(0.5), 0.5);
  EXPECT_TRUE(log_.Contains("[Leaderboard] the player's row is not among the saved rows"));
}

TEST_F(LeaderboardTest, AClimbOverAnOversizedSavedListShowsAndSavesThirtyRows) {
  // A save file from elsewhere with thousands of saved rows, the player far down among them.
  std::vector<LeaderboardData> rows;
  for (int i = 0; i < 5000; ++i) rows.push_back(Row(100000 - i, i + 1, i == 4000 ? std::string(Me) : "R" + std::to_string(i)));
  Saved(rows, 96000, 96500);
  EnterLeaderboard(true);
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Entries().size(), SocialService::SavedUsersLimit);
  ASSERT_NE(Mine(), nullptr);
  EXPECT_EQ(Entries().back(), Mine()) << "the rows that end with the player's";
  EXPECT_EQ(DataManager::Load().SavedUsers.size(), SocialService::SavedUsersLimit) << "saved at the climb's start";
  EXPECT_LT(UntilMain(7.0), 7.0);
}

TEST_F(LeaderboardTest, OpenedWithNobodySignedInItSignsInBeforeAskingForTheRows) {
  // The levels page opens the screen directly; the service has no rows for nobody.
  SimulatedGamesService& installed = games();
  int round = 0;
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds ? "a sign-in that succeeds" : "a sign-in that fails");
    SimulatedGamesOptions options = installed.options();
    options.file = dataFolder() / ("games_nobody_" + std::to_string(++round) + ".json");
    options.signInSucceeds = succeeds;
    options.playerName = Me;
    SimulatedGamesService device(options);
    device.SetBoard({{"g1", "Top", 900}, {"g2", "Second", 800}});
    GamesService::SetCurrent(&device);
    EnterLeaderboard(false);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(AlertTitle(), "SIGNING IN");
    EXPECT_TRUE(GhostShown());
    Advance(4);
    if (succeeds) {
      EXPECT_EQ(AlertTitle(), "");
      EXPECT_FALSE(Entries().empty());
      EXPECT_FALSE(GhostShown());
    } else {
      EXPECT_EQ(AlertTitle(), "SIGN-IN FAILED");
      EXPECT_TRUE(Entries().empty());
      EXPECT_TRUE(GhostShown());
      Tap(GameObject::Find("CloseButton"));
      Advance(1);
      EXPECT_EQ(AlertTitle(), "");
    }
    Tap(GameObject::Find("BackButton"));
    Frames(1);
    EXPECT_NE(GameObject::Find("HomeMarker"), nullptr) << "the way back works after either answer";
    GamesService::SetCurrent(&installed);
  }
}

TEST_F(LeaderboardTest, NormalViewShowsTheServiceRowsAndKeepsTheSavedScore) {
  // "Second" goes by the player's name too: only the row with the player's id is the player's.
  struct Case {
    std::int64_t service;
    int saved;
    int races;
    int expected;
  };
  for (const auto& c : {Case{500, 100, 1, 100}, Case{50, 100, 0, 100}, Case{500, 0, 0, 500}, Case{500, 0, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.service << " on the service, " << c.saved << " saved, " << c.races << " races");
    games().SetBoard({{"g1", "Top", 900}, {"g2", Me, 800}, {games().LocalId(), Me, c.service}, {"g4", "Low", 1}});
    GameManager::GameData().MultiplayerSessions = c.races;
    SignIn();
    GameManager::GameData().Score = c.saved;  // whatever the sign-in did, the screen decides alone
    DataManager::Save();
    EnterLeaderboard(false);
    ASSERT_NE(Board(), nullptr);
    GameObject* ghosts = GameObject::Find("GhostRows");
    ASSERT_NE(ghosts, nullptr);
    EXPECT_TRUE(GhostShown()) << "placeholders until the service answers";
    EXPECT_TRUE(Entries().empty());
    Advance(1.2);
    ASSERT_EQ(Entries().size(), 4u);
    EXPECT_FALSE(GhostShown());
    for (std::size_t i = 0; i < Entries().size(); ++i) {
      const LeaderboardEntry* e = Entries()[i];
      const bool medal = e->Rank() <= 3;
      EXPECT_EQ(e->iconImage->gameObject()->activeSelf(), medal) << e->UserName();
      EXPECT_EQ(e->rankLabel->gameObject()->activeSelf(), !medal) << e->UserName();
      const bool own = i == 2;
      EXPECT_EQ(e->bgImage->sprite, e->bgVariants[own ? 0 : 1]) << i << " " << e->UserName();
    }
    EXPECT_EQ(Entries()[2]->iconImage->sprite, Entries()[2]->iconVariants[static_cast<std::size_t>(Entries()[2]->Rank() - 1)]);
    EXPECT_EQ(GameManager::GameData().Score, c.expected);
    EXPECT_EQ(DataManager::Load().Score, c.expected);
    Tap(GameObject::Find("BackButton"));
    Frames(1);
  }
  EXPECT_NE(GameObject::Find("HomeMarker"), nullptr);
}

TEST_F(LeaderboardTest, APlayerWithoutARowIsToldHowToGetOne) {
  for (const bool hasRow : {false, true}) {
    SCOPED_TRACE(hasRow ? "a row" : "no row");
    std::vector<SimulatedGamesService::Player> board = {{"g1", "Top", 900}, {"g2", "Second", 800}};
    if (hasRow) board.push_back({games().LocalId(), Me, 50});
    games().SetBoard(board);
    SignIn();
    EnterLeaderboard(false);
    Advance(1.2);
    ASSERT_FALSE(Entries().empty());
    GameObject* notice = GameObject::Find("NoRowNotice");
    EXPECT_EQ(notice != nullptr && notice->activeInHierarchy(), !hasRow);
  }
}

/// A games service that answers at once with whatever a test gives it.
class ScriptedGames final : public GamesService {
 public:
  std::vector<LeaderboardScore> scores;
  std::vector<UserProfile> profiles;
  GamesUser user{"me", Me(), true};
  static std::string Me() { return "PaintPro"; }
  void Activate() override {}
  const GamesUser* localUser() const override { return &user; }
  void Authenticate(std::function<void(bool)> done) override { done(true); }
  void LoadScores(const std::string&, std::function<void(std::vector<LeaderboardScore>)> done) override { done(scores); }
  void LoadUsers(const std::vector<std::string>&, std::function<void(std::vector<UserProfile>)> done) override {
    done(profiles);
  }
  void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override { done(true); }
  void ShowLeaderboardUI(const std::string&) override {}
};

TEST_F(LeaderboardTest, HostileAnswersNeverCrashNorBlockTheScreen) {
  struct Case {
    const char* name;
    int rows;
    int meAt;  ///< -1: the player is not among them
    std::function<void(LeaderboardScore&, UserProfile&, int)> spoil;
  };
  const Case cases[] = {
      {"names missing", 20, 4, [](LeaderboardScore&, UserProfile& p, int i) { if (i % 2) p.id = "elsewhere"; }},
      {"the player's name twice", 20, 3, [](LeaderboardScore&, UserProfile& p, int i) { if (i == 7) p.userName = "PaintPro"; }},
      {"negative and huge scores", 20, 3, [](LeaderboardScore& s, UserProfile&, int i) {
         s.value = i % 2 ? -1'000'000 : std::numeric_limits<std::int64_t>::max();
       }},
      {"thousands of rows, the player far down", 5000, 4000, nullptr},
      {"thousands of rows without the player", 5000, -1, nullptr},
  };
  ScriptedGames scripted;
  GamesService::SetCurrent(&scripted);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripted.scores.clear();
    scripted.profiles.clear();
    for (int i = 0; i < c.rows; ++i) {
      LeaderboardScore s{i == c.meAt ? scripted.user.id : "p" + std::to_string(i), 100000 - i, i + 1};
      UserProfile p{s.userId, i == c.meAt ? std::string(Me) : "Racer" + std::to_string(i)};
      if (c.spoil) c.spoil(s, p, i);
      scripted.scores.push_back(s);
      scripted.profiles.push_back(p);
    }
    EnterLeaderboard(false);
    ASSERT_NE(Board(), nullptr);
    Advance(0.5);
    EXPECT_LE(Entries().size(), LeaderboardCanvas::MaxRows + 1);
    EXPECT_FALSE(GhostShown());
    if (c.meAt >= 0) {
      EXPECT_EQ(Entries().back()->UserName() == Me || Mine() != nullptr, true);
    }
    EXPECT_GE(GameManager::GameData().Score, 0);
    // The saved neighbourhood keeps its bound whatever the answer held.
    SocialService::Instance()->PopulateLeaderboardData();
    Frames(1);
    const auto& saved = GameManager::GameData().SavedUsers;
    EXPECT_LE(saved.size(), SocialService::SavedUsersLimit);
    if (c.meAt >= 0) {
      EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [](const LeaderboardData& r) { return r.username == Me; }));
    }
    EXPECT_LE(DataManager::Load().SavedUsers.size(), SocialService::SavedUsersLimit);
    Tap(GameObject::Find("BackButton"));
    Frames(1);
    EXPECT_NE(GameObject::Find("HomeMarker"), nullptr);
    GameManager::GameData().SavedUsers.clear();
  }

  // No answer at all: the placeholders stay and the way back still works.
  GamesService::SetCurrent(nullptr);
  EnterLeaderboard(false);
  Advance(15);
  EXPECT_TRUE(GhostShown());
  EXPECT_TRUE(Entries().empty());
  Tap(GameObject::Find("BackButton"));
  Frames(1);
  EXPECT_NE(GameObject::Find("HomeMarker"), nullptr);
}

TEST(LeaderboardBound, ASavedListLongerThanThirtyKeepsTheRowsEndingWithThePlayers) {
  auto rows = [](int n, int meAt) {
    std::vector<LeaderboardData> out;
    for (int i = 0; i < n; ++i) {
      LeaderboardData r;
      r.id = "p" + std::to_string(i);
      r.username = i == meAt ? "me" : "p" + std::to_string(i);
      r.rank = i + 1;
      out.push_back(r);
    }
    return out;
  };
  struct Case {
    int n, meAt;
    std::size_t kept;
    std::string first, last;
  };
  const Case cases[] = {{35, 31, 30, "p2", "me"}, {35, 5, 30, "p0", "p29"}, {35, -1, 30, "p0", "p29"},
                        {30, 29, 30, "p0", "me"}, {12, 3, 12, "p0", "p11"}, {5000, 4000, 30, "p3971", "me"}};
  for (const auto& c : cases) {
    auto list = rows(c.n, c.meAt);
    SocialService::Trim(list, std::string("me"));
    SocialService::Bound(list, std::string("me"));
    ASSERT_EQ(list.size(), c.kept) << c.n << "/" << c.meAt;
    EXPECT_EQ(list.front().username, c.first) << c.n << "/" << c.meAt;
    EXPECT_EQ(list.back().username, c.last) << c.n << "/" << c.meAt;
  }
}

}  // namespace
}  // namespace vx::test
