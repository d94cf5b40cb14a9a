// The monkey against a one-button scene whose button breaks one rule: each broken rule is
// reported with the event that broke it, and a harmless button (or the reset button) lets the
// run finish.
#include "app/Monkey.h"

#include "core/DataManager.h"
#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <thread>

namespace vx::test {
namespace {

class MonkeyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Input::Reset();
    context().SetData(GameData{});
    DataManager::Save();
    context().LoadedData()->SetCurrentLevel(5);
  }
  void TearDown() override {
    Input::Reset();
    Input::Uninstall();
    GameFixture::TearDown();
  }

  /// Scene "Test": one button over the whole screen, named `name`, doing `click`.
  void Load(const std::string& name, std::function<void()> click) {
    std::map<int, SceneInfo> list;
    list[0] = {"Test", [name, click](Scene&) {
                 GameObject* canvas = GameObject::Create("Canvas");
                 canvas->AddComponent<Canvas>();
                 // "Parent/Button" puts the button under an object of that name.
                 GameObject* parent = canvas;
                 std::string own = name;
                 if (const auto slash = name.find('/'); slash != std::string::npos) {
                   parent = GameObject::Create(name.substr(0, slash), canvas);
                   parent->transform().sizeDelta = {1080, 1920};
                   own = name.substr(slash + 1);
                 }
                 GameObject* b = GameObject::Create(own, parent);
                 b->transform().sizeDelta = {1080, 1920};
                 b->AddComponent<Image>();
                 b->AddComponent<Button>()->onClick.Add(click);
               }};
    list[1] = {"Other", [](Scene&) {}};
    engine_->SetSceneList(std::move(list));
    engine_->LoadScene(0);
    engine_->ProcessSceneRequests();
  }

  /// Runs `events` events and returns the exit status; `printed_` holds what it printed.
  int Run(long events, std::set<std::string> names = {"Test", "Other"}, double hangSeconds = 10) {
    Monkey::Config config;
    config.hangSeconds = hangSeconds;
    config.events = events;
    config.seed = 3;
    config.dataDir = folder_;
    config.sceneNames = std::move(names);
    Monkey monkey(config);
    testing::internal::CaptureStdout();
    const int status = monkey.Run([this] { engine_->Step(); }, [] { return false; });
    printed_ = testing::internal::GetCapturedStdout();
    return status;
  }

  GameData& Data() { return *context().LoadedData(); }
  std::string printed_;
};

void BurnCpu(double ms) {
  timespec start{}, now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  do {
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  } while ((now.tv_sec - start.tv_sec) * 1e3 + (now.tv_nsec - start.tv_nsec) / 1e6 < ms);
}

TEST_F(MonkeyTest, EachBrokenRuleIsReportedWithItsEvent) {
  const auto save = [this] { return DataManager::FilePath(); };
  struct Case {
    const char* name;
    std::function<void()> click;
    std::string report;
  };
  const Case cases[] = {
      {"coins", [this] { Data().Coins = -5; }, "coins are -5"},
      {"hints", [this] { Data().Hints = -1; }, "hints are -1"},
      {"saved coins", [this] { Data().Coins = -2, DataManager::Save(Data()); }, "the save file holds -2 coins"},
      {"level", [this] { Data().SetCurrentLevel(2); }, "the level went back from 5 to 2 without a reset"},
      {"stuck frame", [] { BurnCpu(300); }, "a frame took"},
      {"unknown scene", [this] { engine_->LoadScene(42); }, "a scene outside the scene list"},
      {"unnamed scene", [this] { engine_->LoadScene(1); }, "scene 'Other' is not in the scene list"},
      {"save", [save] { std::ofstream(save()) << "{\"Coins\":"; }, "the save file does not parse"},
      {"save gone", [save] { std::filesystem::remove(save()); }, "the save file is gone"},
      {"preferences", [] { std::ofstream(Prefs::File()) << "[1,"; }, "the preferences do not parse"},
      {"set aside", [save] { std::ofstream(save().string() + ".corrupt-1"); }, "a file was set aside as unreadable: flag.json.corrupt-1"},
      {"quit", [] { Application::Quit(); }, "the game quit before the last event"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load("Fault", c.click);
    const std::set<std::string> names =
        std::string(c.name) == "unnamed scene" ? std::set<std::string>{"Test"} : std::set<std::string>{"Test", "Other"};
    EXPECT_EQ(Run(500, names), 1);
    EXPECT_NE(printed_.find("monkey: " + c.report), std::string::npos) << printed_;
    EXPECT_NE(printed_.find(" after event "), std::string::npos) << printed_;
    EXPECT_NE(printed_.find(", seed 3"), std::string::npos) << printed_;
    TearDown();  // a fresh folder and engine for the next case
    SetUp();
  }
}

TEST_F(MonkeyTest, HarmlessRunsAndTheResetButtonFinish) {
  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"Harmless", [] {}},
      {"ResetConfirmModal/ConfirmButton", [this] { Data().SetCurrentLevel(1); }},
  };
  for (const auto& [name, click] : buttons) {
    SCOPED_TRACE(name);
    Load(name, click);
    EXPECT_EQ(Run(200), 0) << printed_;
    EXPECT_NE(printed_.find("\nmonkey: 200 events, 1 scenes, seed 3\n"), std::string::npos) << printed_;
    TearDown();
    SetUp();
  }
}

TEST_F(MonkeyTest, ACrashNamesTheEventItHappenedIn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Load("Fault", [] { std::raise(SIGSEGV); });
  EXPECT_DEATH(Run(50), "monkey: crash \\(SIGSEGV\\) during event [0-9]+ \\(.* on 'Fault' in scene Test\\), seed 3");
}

TEST_F(MonkeyTest, AFrameThatNeverReturnsIsNamedByTheWatchdog) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Load("Fault", [] { std::this_thread::sleep_for(std::chrono::seconds(30)); });
  EXPECT_EXIT(Run(50, {"Test"}, 0.3), testing::ExitedWithCode(1),
              "monkey: a frame has not returned for 0.3 s during event [0-9]+ \\(.* on 'Fault' in scene Test\\), seed 3");
}

}  // namespace
}  // namespace vx::test
