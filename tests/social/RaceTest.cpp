// The race against a bot: its parts on their own (names, the bot's timing, the track, the
// finish menu) and whole races played through taps on the manual clock.
#include "ads/AdService.h"
#include "core/DataManager.h"
#include "gameplay/ColorSymbolMarks.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/FlagController.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/PaletteController.h"
#include "gameplay/RaceFlagController.h"
#include "platform/sdk/ads/SimulatedMediationAds.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "social/MPFinishMenu.h"
#include "social/MPProgressBar.h"
#include "social/MPUserEntry.h"
#include "social/MultiplayerBot.h"
#include "social/MultiplayerController.h"
#include "social/MultiplayerUtils.h"
#include "social/RaceScreen.h"
#include "social/RaceSession.h"
#include "social/SocialFixture.h"
#include "social/UsernameModal.h"

#include <limits>
#include <regex>

namespace vx::test {
namespace {

TEST(RaceScore, APointMoreOrLessWithinTheScoresRange) {
  constexpr int top = std::numeric_limits<int>::max();
  struct Case {
    int score;
    bool won;
    int after;
  };
  for (const Case c : {Case{7, true, 8}, Case{5, false, 4}, Case{0, false, 0}, Case{top, true, top}, Case{-3, false, 0}}) {
    EXPECT_EQ(RaceSession::ScoreAfter(c.score, c.won), c.after) << c.score << (c.won ? " won" : " lost");
  }
}

TEST(RaceNames, APrefixASuffixAndANumberFromTenTo998) {
  Random::InitState(7);
  const std::regex form("([A-Za-z]+)([0-9]{2,3})");
  int low = 999, high = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = MultiplayerUtils::GenerateUsername();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(name, m, form)) << name;
    const int number = std::stoi(m[2]);
    low = std::min(low, number);
    high = std::max(high, number);
    const std::string words = m[1];
    const bool fromTables = std::any_of(MultiplayerUtils::prefixes.begin(), MultiplayerUtils::prefixes.end(), [&](auto p) {
      return words.rfind(p, 0) == 0 &&
             std::find(MultiplayerUtils::suffixes.begin(), MultiplayerUtils::suffixes.end(), words.substr(p.size())) !=
                 MultiplayerUtils::suffixes.end();
    });
    EXPECT_TRUE(fromTables) << name;
  }
  EXPECT_GE(low, 10);
  EXPECT_LE(high, 998);
  EXPECT_LT(low, 20);
  EXPECT_GT(high, 980);
}

/// A bot on its own, its reports recorded with the time they came.
class BotTest : public GameFixture {
 protected:
  struct Report {
    int progress;
    bool solved;
    double at;
  };
  MultiplayerBot* StartBot(std::uint64_t seed) {
    Random::InitState(seed);
    auto* bot = GameObject::Create("Bot")->AddComponent<MultiplayerBot>();
    bot->Setup("rival", {3, 3, 3}, [this](const std::string& id, int progress, bool solved) {
      EXPECT_EQ(id, "rival");
      reports_.push_back({progress, solved, Time::time()});
    });
    return bot;
  }
  /// Runs until the bot has won, at most `seconds`; the time it won at, or -1.
  double UntilWon(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (MultiplayerBot::IsWon()) return Time::time();
      Frames(1);
    }
    return MultiplayerBot::IsWon() ? Time::time() : -1;
  }
  std::vector<Report> reports_;
};

TEST_F(BotTest, SolvesThreeFlagsInOrderAndNeverWinsInLessThan24Seconds) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    reports_.clear();
    GameManager::SetGameState(GameState::Playing);
    const double start = Time::time();
    StartBot(seed);
    EXPECT_FALSE(MultiplayerBot::IsWon());
    const double won = UntilWon(200);
    ASSERT_GT(won, 0);
    EXPECT_GE(won - start, 24.0);
    std::vector<int> solved;
    double last = start;
    for (const Report& r : reports_) {
      // Every attempt, right or wrong, costs a whole wait of 6 to 9 s.
      EXPECT_GE(r.at - last, 6.0 - 1e-6);
      EXPECT_LE(r.at - last, 9.0 + 0.05);
      last = r.at;
      if (r.solved) solved.push_back(r.progress);
    }
    EXPECT_EQ(solved, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log_.Contains("Is won"));
  }
}

TEST_F(BotTest, FrozenWhileTheGameIsNotPlayingThenGoesOnWithAFreshWait) {
  GameManager::SetGameState(GameState::Home);
  MultiplayerBot* bot = StartBot(3);
  Advance(100);
  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(bot->currentFlag, 0);
  EXPECT_FALSE(MultiplayerBot::IsWon());
  GameManager::SetGameState(GameState::Playing);
  const double resumed = Time::time();
  Advance(9.1);
  ASSERT_FALSE(reports_.empty());
  EXPECT_LE(reports_.front().at - resumed, 9.05);
  GameManager::SetGameState(GameState::Finished);
  const std::size_t before = reports_.size();
  Advance(40);
  EXPECT_EQ(reports_.size(), before);
}

class TrackTest : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    race_ = Build();
    track_ = race_.track;
  }
  /// A race screen in the active scene; leaving the scene destroys it.
  static RaceScreen Build() {
    GameObject* root = GameObject::Create("Screen");
    root->SetActive(false);
    root->AddComponent<Canvas>();
    RaceScreen race = BuildRaceScreen(root, 0);
    root->SetActive(true);
    return race;
  }
  float FillWidth() const {
    return track_->progressFill->gameObject()->activeSelf() ? track_->progressFill->transform().sizeDelta.x : 0;
  }
  float StopX(int i) const { return track_->stops[static_cast<std::size_t>(i)]->transform().anchoredPosition.x; }
  RaceScreen race_;
  MPProgressBar* track_ = nullptr;
};

TEST_F(TrackTest, ThreeEqualStepsWithTheTrophyAtTheThirdFlag) {
  // The controller's own track: the start and a stop for each flag.
  track_->Initialize(MultiplayerController::Stops);
  ASSERT_EQ(track_->length(), RaceSession::Flags + 1);
  ASSERT_EQ(track_->stops.size(), static_cast<std::size_t>(RaceSession::Flags + 1));
  const float step = StopX(1) - StopX(0);
  EXPECT_GT(step, 0);
  for (int i = 2; i <= RaceSession::Flags; ++i) EXPECT_FLOAT_EQ(StopX(i) - StopX(i - 1), step) << i;
  EXPECT_FLOAT_EQ(track_->finishIcon->transform().anchoredPosition.x, StopX(RaceSession::Flags) + MPProgressBar::FinishShift);

  EXPECT_EQ(FillWidth(), 0);
  struct Case {
    int progress;
    int stop;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}}) {
    track_->ProgressSelf(c.progress);
    Advance(0.4);
    EXPECT_FLOAT_EQ(FillWidth(), StopX(c.stop)) << c.progress;
    EXPECT_FLOAT_EQ(track_->greenDots[static_cast<std::size_t>(c.stop)]->color.a, 1) << c.progress;
    if (c.progress == 2) {
      EXPECT_LT(FillWidth(), StopX(RaceSession::Flags)) << "two flags do not fill the track";
    }
  }
  EXPECT_FLOAT_EQ(track_->greenDots[0]->color.a, 0) << "the start is never reached";

  // The bot's icon reaches the trophy with its third flag, not before.
  track_->AddBot("rival");
  for (int progress = 1; progress <= RaceSession::Flags; ++progress) {
    track_->ProgressBot("rival", progress);
    Advance(1.9);
    EXPECT_FLOAT_EQ(track_->icon->transform().anchoredPosition.x, StopX(progress)) << progress;
  }
}

TEST_F(TrackTest, TheBotsIconMovesForEveryStopOfTheTrackButNotPastIt) {
  // A shorter track than the race's own: the icon follows its length, not a fixed number.
  for (const int length : {3, 4}) {
    SCOPED_TRACE(length);
    track_->Initialize(length);
    track_->AddBot("rival");
    for (int progress = 1; progress <= length; ++progress) {
      const Vec2 before = track_->icon->transform().anchoredPosition;
      track_->ProgressBot("rival", progress);
      Advance(0.2);
      EXPECT_LT(track_->winAction->transform().anchoredPosition.y, 0) << "the win marker pops out";
      Advance(1.6);
      EXPECT_NEAR(track_->winAction->transform().anchoredPosition.y, MPProgressBar::PopRestY, 0.01f);
      const Vec2 after = track_->icon->transform().anchoredPosition;
      if (progress < length) {
        EXPECT_FLOAT_EQ(after.x, StopX(progress)) << progress;
        EXPECT_FLOAT_EQ(after.y, -MPProgressBar::IconDrop) << progress;
      } else {
        EXPECT_EQ(after.x, before.x) << "at the end the icon stays";
      }
    }
  }
  const Vec2 before = track_->icon->transform().anchoredPosition;
  track_->WrongGuessBot();
  Advance(0.2);
  EXPECT_LT(track_->loseAction->transform().anchoredPosition.y, 0);
  Advance(1.6);
  EXPECT_EQ(track_->icon->transform().anchoredPosition.x, before.x);
}

TEST_F(TrackTest, FinishMenuListsTheWinnerFirstAndLeadsToTheClimbEveryThirdRace) {
  MPFinishMenu* menu = race_.session->finishMenu;
  struct View {
    bool won;
    const char* title;
    const char* points;
    Color colour;
    const char* first;
    const char* second;
  };
  for (const View& v : {View{true, "YOU HAVE WON!", "<voffset=8px><size=32>+</size></voffset>1", MPFinishMenu::WonColor, "Me", "Bot"},
                        View{false, "YOU HAVE LOST!", "<voffset=8px><size=32>-</size></voffset>1", MPFinishMenu::LostColor, "Bot", "Me"}}) {
    menu->SetView("Me", "Bot", v.won);
    EXPECT_EQ(menu->titleLabel->text, v.title);
    EXPECT_EQ(menu->pointsLabel->text, v.points);
    EXPECT_EQ(menu->pointsLabel->color, v.colour);
    EXPECT_EQ(menu->userEntries[0]->nameLabel->text, v.first);
    EXPECT_EQ(menu->userEntries[1]->nameLabel->text, v.second);
    EXPECT_EQ(menu->userEntries[0]->iconImage->sprite, menu->userEntries[0]->iconVariants[0]);
    EXPECT_EQ(menu->userEntries[1]->iconImage->sprite, menu->userEntries[1]->iconVariants[1]);
    const int self = v.won ? 0 : 1;
    EXPECT_EQ(menu->userEntries[self]->bgImage->sprite, menu->userEntries[self]->bgVariants[0]);
    EXPECT_EQ(menu->userEntries[1 - self]->bgImage->sprite, menu->userEntries[1 - self]->bgVariants[1]);
  }
  for (const int sessions : {0, 1, 2, 3, 4, 6}) {
    SCOPED_TRACE(sessions);
    GameManager::GameData().MultiplayerSessions = sessions;
    SceneMaster::ResetParams();
    // Each way on leaves the scene the menu lives in, so each round has a screen of its own.
    Build().session->finishMenu->MainMenu();
    const bool climb = sessions % 3 == 0;
    EXPECT_EQ(SceneMaster::Params(), climb ? std::vector<std::string>{"transition"} : std::vector<std::string>{});
    Frames(1);
    EXPECT_EQ(ActiveScene(), climb ? "Leaderboard" : "Home");
    SceneMaster::ResetParams();
  }
}

class RaceTest : public SocialFixture {
 protected:
  void EnterRace(bool named = true) {
    if (named) Prefs::SetString(UsernameModal::UsernameKey, "Racer10");
    SceneMaster::EnterScene(GameScene::Race);
    Frames(2);
  }
  RaceSession* Session() {
    GameObject* screen = GameObject::Find("GameCanvas");
    return screen ? screen->GetComponent<RaceSession>() : nullptr;
  }
  bool Playable() {
    GameController* c = Controller();
    return c && c->levelData && c->ActiveFlag && !c->preventPlay;
  }
  /// Runs until a race flag can be painted; false after `seconds`.
  bool UntilPlayable(double seconds = 10) {
    for (double t = 0; t < seconds && !Playable(); t += 1.0 / 60) Frames(1);
    return Playable();
  }
  bool Shown(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(RaceTest, ARaceWonGainsAPointCountsTheRaceAndGoesHome) {
  GameManager::GameData().Score = 7;
  EnterRace();
  ASSERT_NE(Session(), nullptr);
  EXPECT_TRUE(Shown("MatchFoundModal"));
  EXPECT_NE(GameManager::GameState(), GameState::Playing) << "the bot waits while the match is shown";
  std::vector<std::string> painted;
  for (int flag = 0; flag < 3; ++flag) {
    ASSERT_TRUE(UntilPlayable()) << "flag " << flag + 1;
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(Controller()->levelData->flagPrefab.dyeAreas.size(), 3u);
    painted.push_back(Controller()->levelData->assetName);
    PaintFlag();
  }
  EXPECT_EQ(std::set<std::string>(painted.begin(), painted.end()).size(), 3u) << "three different flags";
  ASSERT_EQ(Session()->phase(), RaceSession::Phase::Finished);
  EXPECT_TRUE(Session()->playerWon());
  EXPECT_EQ(GameManager::GameData().Score, 8);
  const GameData saved = DataManager::Load();
  EXPECT_EQ(saved.Score, 8);
  EXPECT_EQ(saved.MultiplayerSessions, 1);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), 1) << "race flags are not levels";
  Advance(3);
  ASSERT_TRUE(Shown("MainMenuButton"));
  EXPECT_EQ(GameObject::Find("FinishMenu")->GetComponent<MPFinishMenu>()->titleLabel->text, "YOU HAVE WON!");
  EXPECT_TRUE(log_.Contains("Score reported: 8"));
  Tap(GameObject::Find("MainMenuButton"));
  Frames(1);
  EXPECT_NE(GameObject::Find("HomeMarker"), nullptr);
}

TEST_F(RaceTest, ARaceLostToTheBotLosesAPointAndEveryThirdRaceClimbs) {
  GameData& data = GameManager::GameData();
  data.Score = 5;
  data.MultiplayerSessions = 2;
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  // The player paints nothing; the bot needs 24 s at least.
  Advance(23.5);
  EXPECT_EQ(Session()->phase(), RaceSession::Phase::Racing);
  for (int i = 0; i < 60 * 60 && Session()->phase() == RaceSession::Phase::Racing; ++i) Frames(1);
  ASSERT_EQ(Session()->phase(), RaceSession::Phase::Finished);
  EXPECT_FALSE(Session()->playerWon());
  EXPECT_TRUE(Controller()->preventPlay) << "no painting once the bot has won";
  EXPECT_FALSE(TapNext());
  const GameData saved = DataManager::Load();
  EXPECT_EQ(saved.Score, 4);
  EXPECT_EQ(saved.MultiplayerSessions, 3);
  Advance(1);
  EXPECT_EQ(GameObject::Find("FinishMenu")->GetComponent<MPFinishMenu>()->titleLabel->text, "YOU HAVE LOST!");
  Tap(GameObject::Find("MainMenuButton"));
  // The climb (no saved rows here, so it goes straight on to painting).
  EXPECT_TRUE(log_.Contains("Enter scene: Leaderboard"));
  EXPECT_TRUE(log_.Contains("[Leaderboard] the player's row is not among the saved rows"));
  EXPECT_TRUE(SceneMaster::Params().empty()) << "the climb took its parameter";
  // A loss at no points stays at none.
  data.Score = 0;
  DataManager::Save();
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  for (int i = 0; i < 60 * 60 && Session()->phase() == RaceSession::Phase::Racing; ++i) Frames(1);
  EXPECT_EQ(DataManager::Load().Score, 0);
}

TEST_F(RaceTest, LeavingARaceUnderWayLosesIt) {
  GameManager::GameData().Score = 5;
  DataManager::Save();
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  PaintFlag();
  ASSERT_TRUE(UntilPlayable());
  Tap(GameObject::Find("BackButton"));
  Frames(1);
  EXPECT_NE(GameObject::Find("HomeMarker"), nullptr);
  const GameData saved = DataManager::Load();
  EXPECT_EQ(saved.Score, 4);
  EXPECT_EQ(saved.MultiplayerSessions, 1);
  EXPECT_TRUE(log_.Contains("[Race] left after 1 flags"));
}

TEST_F(RaceTest, ALostPointStaysLostAcrossSignInsAndTheLeaderboard) {
  // The service keeps the best score, 5; the save is the truth once the race took a point.
  games().SetBoard({{"g1", "Top", 900}, {games().LocalId(), Me, 5}});
  GameManager::GameData().Score = 5;
  DataManager::Save();
  SignIn();
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  PaintFlag();
  ASSERT_TRUE(UntilPlayable());
  Tap(GameObject::Find("BackButton"));
  Advance(2);
  ASSERT_EQ(DataManager::Load().Score, 4);
  SignIn();  // as at the next start
  EXPECT_EQ(GameManager::GameData().Score, 4);
  EnterLeaderboard(false);
  Advance(1.5);
  ASSERT_FALSE(Board()->entries().empty());
  EXPECT_EQ(GameManager::GameData().Score, 4);
  EXPECT_EQ(DataManager::Load().Score, 4);
}

TEST_F(RaceTest, NoAppOpenAdvertCoversARaceUnderWay) {
  SdkSetup::SimulatedMediation()->config() = SimulatedAdConfig::Deterministic();
  RemoteConfig::Update([](RemoteSnapshot& v) {
    v.AppOpen = 1;
    v.IsReady = true;
  });
  Prefs::SetInt("EntranceCount", 1);
  AdService* ads = AdService::Create(Settings::Instance());
  Frames(3);
  ASSERT_TRUE(ads->IsAppOpenReady());
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  const auto comeBack = [this] {
    engine().SetPaused(true);
    Frames(1);
    engine().SetPaused(false);
    Frames(2);
  };
  comeBack();
  EXPECT_EQ(SdkSetup::SimulatedMediation()->showRequests(AdFormat::AppOpen), 0);
  EXPECT_TRUE(log_.Contains("no app-open advert on return: a race is under way"));
  PaintFlag();
  ASSERT_TRUE(UntilPlayable());
  Tap(GameObject::Find("BackButton"));
  Frames(2);
  ASSERT_FALSE(RaceSession::UnderWay());
  comeBack();
  EXPECT_EQ(SdkSetup::SimulatedMediation()->showRequests(AdFormat::AppOpen), 1) << "away from a race it shows";
}

TEST_F(RaceTest, TimeBehindTheNoConnectionDialogDoesNotCountForTheBot) {
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  auto* canvas = GameObject::Find("GameCanvas")->GetComponent<GameCanvas>();
  ASSERT_NE(canvas->noConnectionModal, nullptr);
  canvas->noConnectionModal->Show();
  Advance(60);
  EXPECT_EQ(Session()->phase(), RaceSession::Phase::Racing) << "the bot cannot win while the player cannot paint";
  EXPECT_EQ(Session()->controller->bot()->currentFlag, 0);
  canvas->noConnectionModal->Hide();
  for (int i = 0; i < 60 * 60 && Session()->phase() == RaceSession::Phase::Racing; ++i) Frames(1);
  EXPECT_EQ(Session()->phase(), RaceSession::Phase::Finished) << "once the dialog is gone the bot races on";
}

TEST_F(RaceTest, RaceFlagsCarryTheColourSymbolsWhenTheyAreOn) {
  ColorSymbols::SetEnabled(true);
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  GameObject* symbols = Controller()->ActiveFlag->gameObject()->FindChild("Zoom/Symbols");
  ASSERT_NE(symbols, nullptr);
  EXPECT_NE(symbols->GetComponent<ColorSymbolMarks>(), nullptr);
  EXPECT_EQ(Palette()->levelColors, Controller()->levelData->colors) << "swatches keyed as the regions are";
}

TEST_F(RaceTest, TheBotIsFrozenWhileTheStateIsNotPlaying) {
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  Frames(1);  // the controller starts the bot in its first frame
  MultiplayerBot* bot = Session()->controller->bot();
  ASSERT_NE(bot, nullptr);
  GameManager::SetGameState(GameState::Home);
  Advance(90);
  EXPECT_EQ(bot->currentFlag, 0);
  EXPECT_EQ(Session()->phase(), RaceSession::Phase::Racing);
  GameManager::SetGameState(GameState::Playing);
  for (int i = 0; i < 60 * 60 && Session()->phase() == RaceSession::Phase::Racing; ++i) Frames(1);
  EXPECT_EQ(bot->currentFlag, 3);
  EXPECT_FALSE(Session()->playerWon());
}

TEST_F(RaceTest, AWrongFlagIsPaintedAgainAndTheTrackFollowsTheRightOnes) {
  EnterRace();
  ASSERT_TRUE(UntilPlayable());
  const std::string first = Controller()->levelData->assetName;
  PaintFlag(/*wrong=*/true);
  ASSERT_TRUE(UntilPlayable());
  EXPECT_EQ(Controller()->levelData->assetName, first);
  EXPECT_EQ(Session()->solved(), 0);
  PaintFlag();
  ASSERT_TRUE(UntilPlayable());
  EXPECT_NE(Controller()->levelData->assetName, first);
  EXPECT_EQ(Session()->solved(), 1);
  const MPProgressBar* track = Session()->progressBar;
  EXPECT_FLOAT_EQ(track->progressFill->transform().sizeDelta.x, track->stops[1]->transform().anchoredPosition.x);
}

TEST_F(RaceTest, TheFirstRaceAsksForANameAndRandomizeOffersOne) {
  Prefs::DeleteKey(UsernameModal::UsernameKey);
  EnterRace(/*named=*/false);
  ASSERT_TRUE(Shown("UsernameModal"));
  Advance(1);
  EXPECT_FALSE(Shown("MatchFoundModal"));
  EXPECT_EQ(GameObject::Find("MultiplayerBot"), nullptr) << "no race before the name";
  Tap(GameObject::Find("RandomizeButton"));
  const std::string offered = GameObject::Find("NameInput")->GetComponent<InputField>()->text();
  EXPECT_TRUE(std::regex_match(offered, std::regex("[A-Za-z]+[0-9]{2,3}"))) << offered;
  Tap(GameObject::Find("SubmitButton"));
  EXPECT_EQ(Prefs::GetString(UsernameModal::UsernameKey), offered);
  Advance(0.6);
  EXPECT_TRUE(Shown("MatchFoundModal"));
  EXPECT_TRUE(UntilPlayable());
  // The next race goes straight to the match.
  EnterRace(/*named=*/false);
  EXPECT_FALSE(Shown("UsernameModal"));
  EXPECT_TRUE(Shown("MatchFoundModal"));
}

TEST_F(RaceTest, ANameLeftEmptyOrBlankTakesAGeneratedOne) {
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("typed '") + typed + "'");
    Prefs::DeleteKey(UsernameModal::UsernameKey);
    EnterRace(/*named=*/false);
    ASSERT_TRUE(Shown("UsernameModal"));
    GameObject::Find("NameInput")->GetComponent<InputField>()->SetText(typed);
    Tap(GameObject::Find("SubmitButton"));
    const std::string stored = Prefs::GetString(UsernameModal::UsernameKey);
    EXPECT_TRUE(std::regex_match(stored, std::regex("[A-Za-z]+[0-9]{2,3}"))) << "'" << stored << "'";
    Advance(0.6);
    EXPECT_TRUE(Shown("MatchFoundModal"));
  }
}

}  // namespace
}  // namespace vx::test
