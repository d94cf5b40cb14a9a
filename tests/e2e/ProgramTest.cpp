#include "support/ProgramRun.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

/// Runs the game program with `args` (after `env`, variables for its environment) and collects
/// what it printed.
RunResult RunGame(const std::string& args, const std::string& env = "") {
  const auto run = vx::test::RunProgram(env + " " + vx::test::GameBinary() + " " + args);
  return {run.status, run.timedOut ? run.output + "\n[ended at its deadline]" : run.output};
}

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = vx::MakeTempFolder("vx-prog");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ProgramTest, HeadlessFixedStepRunStopsCleanlyAndWritesANewRecord) {
  auto r = RunGame("--headless --fixed-step --seconds 2 --log-level info --data-dir " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("120 frames"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "flag.json"));
}

TEST_F(ProgramTest, FramesOptionStopsAfterThatManyFrames) {
  auto r = RunGame("--headless --fixed-step --frames 7 --log-level info --data-dir " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Stopped after 7 frames"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, BadOptionExitsWithUsage) {
  auto r = RunGame("--frames many");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--frames needs a whole number"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("usage: vexaloo"), std::string::npos);
}

TEST_F(ProgramTest, UnreadableSaveFileIsSetAsideAndTheGameStarts) {
  std::filesystem::create_directories(dir_ / "data");
  std::ofstream(dir_ / "data" / "flag.json") << "{\"Hints\":";
  auto r = RunGame("--headless --fixed-step --exit-on-scene Home --seconds 60 --log-level info --data-dir " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Enter scene: Home"), std::string::npos) << r.output;
  bool movedAside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / "data")) {
    movedAside = movedAside || e.path().filename().string().find("corrupt") != std::string::npos;
  }
  EXPECT_TRUE(movedAside);
}

// A display that points nowhere, without --headless: one line and status 1, never a game that
// runs unseen holding the save. The display libraries SDL loads and unloads while it looks for a
// display leave allocations behind that a leak checker cannot name, so none runs here.
TEST_F(ProgramTest, ADisplayThatCannotBeOpenedIsOneLineAndStatusOne) {
  auto r = RunGame("--seconds 5 --data-dir " + dir_.string(),
                   "ASAN_OPTIONS=detect_leaks=0 DISPLAY=:8123 WAYLAND_DISPLAY=vx-none XDG_RUNTIME_DIR=" + dir_.string() +
                       " SDL_VIDEODRIVER=");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  EXPECT_NE(r.output.find("cannot open a window"), std::string::npos) << r.output;
}

// Without --data-dir the data goes to $XDG_DATA_HOME and the logs to $XDG_STATE_HOME; the console
// shows warnings and errors only, the file keeps the rest.
TEST_F(ProgramTest, LogsGoToTheStateFolderAndTheConsoleShowsOnlyWarnings) {
  const auto data = dir_ / "data-home", state = dir_ / "state-home";
  auto r = RunGame("--headless --fixed-step --autoplay 1",
                   "XDG_DATA_HOME=" + data.string() + " XDG_STATE_HOME=" + state.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "vexaloo" / "data" / "flag.json"));
  EXPECT_TRUE(std::filesystem::exists(state / "vexaloo" / "vexaloo.log"));
  EXPECT_TRUE(std::filesystem::exists(state / "vexaloo" / "analytics.jsonl"));
  EXPECT_FALSE(std::filesystem::exists(data / "vexaloo" / "vexaloo.log"));
  EXPECT_FALSE(std::filesystem::exists(data / "vexaloo" / "analytics.jsonl"));
  EXPECT_EQ(r.output.find(" info "), std::string::npos) << r.output.substr(0, 2000);
  std::ifstream in(state / "vexaloo" / "vexaloo.log");
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(log.find(" info [DataManager] saving to "), std::string::npos);
  EXPECT_EQ(log.find("\"MultiplayerSessions\""), std::string::npos) << "the whole save is not logged at info";
}

// The video decoder's libraries are loaded only for a video: not on the way to an empty home,
// and from the module when the demo's creative plays on the levels page.
TEST_F(ProgramTest, TheVideoBackEndLoadsOnlyWhenAVideoIsToBePlayed) {
  const std::string home = "--headless --fixed-step --log-level info --seconds 6 --data-dir ";
  auto plain = RunGame(home + dir_.string() + " --exit-on-scene Home");
  ASSERT_EQ(plain.status, 0) << plain.output;
  EXPECT_EQ(plain.output.find("[Video] back end"), std::string::npos) << plain.output.substr(0, 3000);
  std::filesystem::remove_all(dir_);
  auto promo = RunGame(home + dir_.string() + " --remote " + std::string(VEXALOO_SOURCE_DIR) + "/config/demo/remote.json");
  ASSERT_EQ(promo.status, 0) << promo.output;
  EXPECT_NE(promo.output.find("[Video] back end " + std::string(VEXALOO_BINARY_DIR) + "/libvexaloo-video.so"),
            std::string::npos)
      << promo.output.substr(0, 3000);
}

// The autoplay can stop on a screen and stay there (bench/idle_cpu.sh measures each so).
TEST_F(ProgramTest, TheAutoplayHoldsOnTheScreenItIsToldAndStaysThere) {
  auto r = RunGame("--headless --fixed-step --seconds 40 --autoplay 1 --autoplay-hold Main --data-dir " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("autoplay: won level 1 ("), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("autoplay: holding at Main after 1 won levels"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("autoplay: played"), std::string::npos) << "it never goes on past the level-complete screen";
}

// Every entry under `dir` with its size and time of last change, to tell whether anything was touched.
std::vector<std::string> FolderState(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    struct stat st;
    ::lstat(e.path().c_str(), &st);
    out.push_back(e.path().lexically_relative(dir).string() + " " + std::to_string(st.st_size) + " " +
                  std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
                  std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderSaysSoAndTouchesNothing) {
  // What a first copy has in the folder while it plays, a save in flight included; this test
  // holds the folder's lock as that copy would.
  ASSERT_EQ(RunGame("--headless --fixed-step --seconds 3 --data-dir " + dir_.string()).status, 0);
  ASSERT_TRUE(std::filesystem::exists(dir_ / "data" / "flag.json"));
  const auto inFlight = dir_ / "data" / (".flag.json.tmp-" + std::to_string(::getpid()) + "-0");
  std::ofstream(inFlight) << "{\"Coins\":";
  ASSERT_TRUE(std::filesystem::exists(inFlight));
  const int lock = ::open((dir_ / "vexaloo.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  const auto before = FolderState(dir_);

  auto r = RunGame("--headless --fixed-step --seconds 1 --data-dir " + dir_.string());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("Vexaloo is already running on the data folder " + dir_.string()), std::string::npos)
      << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  EXPECT_EQ(FolderState(dir_), before);

  ::close(lock);
  EXPECT_EQ(RunGame("--headless --fixed-step --seconds 1 --data-dir " + dir_.string()).status, 0)
      << "the folder is free once the other copy is gone";
}

nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

/// The scenes entered and the map's finished-level lines, in the order logged: "Main", "Map",
/// "Map 3" (the map after three finished levels).
std::vector<std::string> SceneTrail(const std::string& output) {
  std::vector<std::string> trail;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (auto at = line.find("Enter scene: "); at != std::string::npos) {
      trail.push_back(line.substr(at + 13));
    } else if (auto map = line.find("[Map] finished levels: "); map != std::string::npos) {
      trail.push_back("Map " + line.substr(map + 23));
    }
  }
  return trail;
}

/// Warning and error lines, less the advert layer's reports of the simulated network's failures
/// (it fails a share of its loads and shows on purpose).
std::vector<std::string> UnexpectedWarnings(const std::string& output) {
  std::vector<std::string> found;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    const bool bad = line.find(" warning ") != std::string::npos || line.find(" error ") != std::string::npos;
    const bool advert = line.find("[MediationAds]") != std::string::npos || line.find("[AdService]") != std::string::npos;
    if (bad && !advert) found.push_back(line);
  }
  return found;
}

// A new player's first 25 levels, from the loading scene through home, the painting scene, the
// level-complete screen, the map and the skin offers after levels 9 and 19 (declined: no advert
// is watched), with the default remote values.
TEST_F(ProgramTest, AutoplayOfTwentyFiveLevelsLeavesTheRecordOfARealPlayer) {
  auto r = RunGame("--headless --fixed-step --autoplay 25 --log-level info --data-dir " + dir_.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("autoplay: won level 1 ("), std::string::npos);
  EXPECT_NE(r.output.find("autoplay: won level 25 ("), std::string::npos);

  // Every win goes on through the map; the tenth and twentieth levels first offer a skin.
  std::vector<std::string> expected = {"Home"};
  for (int level = 1; level <= 25; ++level) {
    expected.push_back("Main");
    if (level == 9 || level == 19) expected.push_back("SkinUnlock");
    expected.push_back("Map");
    expected.push_back("Map " + std::to_string(level));
  }
  EXPECT_EQ(SceneTrail(r.output), expected);
  // The player taps only what a finger could: no tap aimed at a dialog still popping in.
  EXPECT_EQ(UnexpectedWarnings(r.output), std::vector<std::string>{});

  const auto save = ReadJson(dir_ / "data" / "flag.json");
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["Coins"], 250);
  EXPECT_EQ(save["UnlockedSkins"], nlohmann::json::array({0}));
  EXPECT_EQ(save["SelectedSkin"], 0);
  const auto prefs = ReadJson(dir_ / "prefs.json");
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["int"]["CurrentLevel"], 26);
  EXPECT_EQ(prefs["string"]["LevelsPath"], "no_region");
}

// A reminder saved by an earlier run is shown when it falls due, though no gift screen opens.
TEST_F(ProgramTest, AReminderSavedByAnEarlierRunIsShownInTheNextOne) {
  std::ofstream(dir_ / "notifications.json") << R"({"nextId": 8, "scheduled": [{"id": 7, "title": "Vexaloo",
      "text": "Your daily reward is ready!", "fireTime": 1000, "repeatInterval": 86400, "channel": "vexaloo"}]})";
  auto r = RunGame("--headless --fixed-step --seconds 3 --log-level info --data-dir " + dir_.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[Notifications] 7 \"Vexaloo\": Your daily reward is ready!"), std::string::npos)
      << r.output;
  const auto kept = ReadJson(dir_ / "notifications.json");
  ASSERT_TRUE(kept.is_object());
  ASSERT_EQ(kept["scheduled"].size(), 1u);
  EXPECT_GT(kept["scheduled"][0]["fireTime"].get<long long>(), 1000 + 86400) << "moved on to its next day";
}

// Random input through the real game: it finishes clean, and its seed replays the same run.
TEST_F(ProgramTest, TheMonkeyFinishesAndItsSeedReplaysTheRun) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit = " --monkey-frame-limit 5000";  // unoptimised, instrumented frames
#else
  const std::string limit;
#endif
  std::vector<std::string> trails;
  for (const char* folder : {"a", "b"}) {
    auto r = RunGame("--monkey 1500 --seed 5 --log-level info" + limit + " --data-dir " + (dir_ / folder).string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("monkey: 1500 events, "), std::string::npos);
    EXPECT_NE(r.output.find(" scenes, seed 5\n"), std::string::npos);
    const auto trail = SceneTrail(r.output);
    EXPECT_GT(trail.size(), 3u) << "it gets past the first screens";
    std::string joined;
    for (const auto& t : trail) joined += t + ",";
    trails.push_back(joined);
  }
  EXPECT_EQ(trails[0], trails[1]);
}

nlohmann::json ReadAsset(const std::string& name) {
  std::ifstream in(std::filesystem::path(VEXALOO_SOURCE_DIR) / "assets" / (name + ".json"));
  return nlohmann::json::parse(in, nullptr, false);
}

// Autoplay prints the name the player sees: the asked language, else the system's, else English.
TEST_F(ProgramTest, AutoplayNamesTheFlagInThePlayersLanguage) {
  const std::string first = ReadAsset("LevelList")["list"][0];
  const std::string english = ReadAsset("Levels/" + first)["Name"];
  struct Case {
    std::string args, env, name;
  };
  const Case cases[] = {
      {"--lang fr", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C", ReadAsset("Names/fr")["names"]["Levels"][first]},
      {"", "LANGUAGE=es LC_ALL= LC_MESSAGES= LANG=es_ES.UTF-8", ReadAsset("Names/es")["names"]["Levels"][first]},
      {"--lang en", "LANGUAGE=es LC_ALL= LC_MESSAGES= LANG=es_ES.UTF-8", english},
      {"", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C", english},
      {"", "LANGUAGE= LC_ALL=es_ES.UTF-8 LC_MESSAGES= LANG=en_US.UTF-8", ReadAsset("Names/es")["names"]["Levels"][first]},
      {"", "LANGUAGE= LC_ALL= LC_MESSAGES=fr_FR LANG=en_US.UTF-8", ReadAsset("Names/fr")["names"]["Levels"][first]},
      {"--lang ru", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C", english},  // a script the font cannot draw
      {"--lang xx", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C", english},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_);
    auto r = RunGame("--headless --fixed-step --autoplay 1 --log-level info " + c.args + " --data-dir " + dir_.string(), c.env);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: won level 1 (" + c.name + ")"), std::string::npos)
        << c.args << " " << c.env << "\n" << r.output.substr(0, 2000);
    EXPECT_EQ(r.output.find("[Names] no names in ru: the font cannot draw") != std::string::npos, c.args == "--lang ru")
        << c.args;
    EXPECT_EQ(r.output.find("[Names] unknown language xx") != std::string::npos, c.args == "--lang xx") << c.args;
  }
}

}  // namespace
