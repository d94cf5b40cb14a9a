#include "app/GameApp.h"

#include "app/Monkey.h"
#include "app/WindowMemory.h"

#include "core/PrefRanges.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "platform/audio/Audio.h"
#include "platform/render/Display.h"
#include "platform/sdk/SdkSetup.h"
#include "core/GameScene.h"
#include "gameplay/Autoplay.h"
#include "gameplay/RaceAutoplay.h"
#include "levels/FlagCatalogue.h"
#include "map/ExplorePage.h"
#include "rewards/DailyGiftNotifications.h"
#include "rewards/RewardTemplates.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <iterator>

namespace vx {

namespace {
std::atomic<bool> g_stopSignal{false};
void OnSignal(int) { g_stopSignal = true; }
constexpr double kFixedStep = 1.0 / 60.0;
}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  if (Display::initialized()) Display::Shutdown();
  engine_.reset();
  // The mixer goes before SDL itself; the services after everything that used them.
  Audio::SetBackend(nullptr);
  SdkSetup::Uninstall();
  Prefs::Close();
}

bool GameApp::Init() {
  // The console shows what was asked for (warnings by default); the file keeps info as well.
  Log::SetLevel(std::min(options_.logLevel, LogLevel::Info));
  Log::SetConsoleLevel(options_.logLevel);
  for (const auto& dir : {options_.dataDir, options_.stateDir}) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
      Log::Error("cannot use the folder {}: {}", dir.string(), ec ? ec.message() : "not a folder");
      return false;
    }
  }
  // One copy of the game per data folder, or each would write over the other's progress. A
  // second copy leaves at once, before it opens or writes a file.
  lock_ = std::make_unique<FolderLock>(options_.dataDir);
  if (lock_->state() == FolderLock::State::Taken) {
    Log::Error("Vexaloo is already running on the data folder {}; this copy stops", options_.dataDir.string());
    if (!options_.headless) Application::ShowAlert("Vexaloo", "Vexaloo is already running.");
    return false;
  }
  Log::AddFileSink((options_.stateDir / "vexaloo.log").string());
  Log::Info("Vexaloo {} on {}; data folder {}, logs in {}", Application::version(), Application::platform(),
            options_.dataDir.string(), options_.stateDir.string());
  if (!lock_->held())
    Log::Warning("cannot lock the data folder {} ({}): a second copy of the game would not be stopped",
                 options_.dataDir.string(), lock_->reason());

  Application::SetPersistentDataPath(options_.dataDir);
  Application::SetStateFolder(options_.stateDir);
  DataManager::SetDataFolder(options_.dataDir);
  PrefRanges::Install();
  Prefs::Open(options_.dataDir / "prefs.json");
  Settings::Instance().Load(options_.settingsFile);
  if (options_.monkey) SeedSimulatedServices(options_.seed);
  ResourceStore::Instance().SetRoot(options_.assetsDir);
  // Country names follow the player's language: the one asked for, else the system's.
  if (options_.lang.empty()) {
    FlagCatalogue::Current().ChooseLanguage(Application::PreferredLocales());
  } else {
    FlagCatalogue::Current().ChooseAskedLanguage(options_.lang);
  }
  // Screens built by name from the resource store.
  RewardTemplates::Register();
  RegisterExplorePage();

  if (options_.fixedStep) {
    clock_ = std::make_unique<ManualClock>();
  } else {
    clock_ = std::make_unique<SteadyClock>();
  }
  engine_ = std::make_unique<Engine>(clock_.get());
  engine_->SetSceneList(SceneList());

  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    Log::Info("No network interface is up: starting offline");
  }

  SdkSetupOptions sdk;
  sdk.remoteFile = options_.autoplayRaces ? RemoteWithLeaderboard() : options_.remoteFile;
  sdk.remoteUrl = options_.remoteUrl;
  // Reminders fire on the game's clock, which the gallery and tests may fix.
  sdk.now = [] { return GameData::NowSeconds(); };
  SdkSetup::Install(sdk);

  DisplayOptions display;
  display.headless = options_.headless;
  display.screenshotsDir = options_.screenshotsDir.string();
  display.windowWidth = options_.windowWidth;
  display.windowHeight = options_.windowHeight;
  display.safeArea = options_.safeArea;
  display.paceFrames = !options_.fixedStep;
#ifdef __EMSCRIPTEN__
  display.paceFrames = false;  // the browser calls for each frame at the screen's rate
#endif
  if (!options_.headless && !options_.windowSizeGiven) {
    display.fitToScreen = true;
    display.remembered = WindowMemory::Load(options_.stateDir, &windowMemoryBlocked_);
  }
  if (!Display::Init(display)) return false;  // it said why
  // The sound device after the window: a run that cannot show itself opens nothing else.
  Audio::SetBackend(Audio::CreateForDevice(options_.headless));

  if (!options_.exitOnScene.empty()) {
    engine_->sceneLoaded.Add([this](Scene& scene, LoadSceneMode) {
      if (scene.name() == options_.exitOnScene) {
        Log::Info("Scene {} loaded; stopping as asked", scene.name());
        engine_->Quit();
      }
    });
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  return true;
}

void GameApp::SeedSimulatedServices(std::uint64_t seed) {
  // The simulated services draw from the clock unless seeded; the monkey's run must replay.
  auto root = Settings::Instance().Json();
  const std::uint64_t value = seed == 0 ? 1 : seed;
  for (const auto& path : {std::vector<std::string>{"ads", "simulated"}, {"sdk", "games_service"}}) {
    nlohmann::ordered_json* node = &root;
    for (const auto& key : path) {
      if (!node->is_object()) break;
      if (!node->contains(key)) (*node)[key] = nlohmann::ordered_json::object();
      node = &(*node)[key];
    }
    if (node->is_object()) (*node)["seed"] = value;
  }
  Settings::Instance().SetJson(std::move(root));
}

std::filesystem::path GameApp::RemoteWithLeaderboard() const {
  // The race entry shows only with the leaderboard on: the given values, that one switched on.
  constexpr std::uintmax_t kMaxBytes = 1u << 20;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  std::error_code ec;
  const auto size = std::filesystem::file_size(options_.remoteFile, ec);
  if (!ec && size <= kMaxBytes) {
    std::ifstream in(options_.remoteFile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false, true);
    if (parsed.is_object()) values = std::move(parsed);
  }
  if (values.empty()) Log::Warning("[Autoplay] remote values {} unread; racing on the defaults", options_.remoteFile.string());
  values["leaderboard"] = true;
  const auto file = options_.dataDir / "remote-races.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << values.dump(2);
  return file;
}

bool GameApp::ShouldStop() const {
  if (engine_->quitRequested() || g_stopSignal) return true;
  if (options_.frames && framesRun_ >= *options_.frames) return true;
  if (options_.seconds && Time::unscaledTime() + 1e-9 >= *options_.seconds) return true;
  return false;
}

void GameApp::Start() {
  engine_->LoadScene(static_cast<int>(GameScene::Loading));
  engine_->ProcessSceneRequests();
  // Reminders saved by an earlier run are due while this one plays, gift screen or not.
  DailyGiftNotifications::Initialize();
  Autoplay::holdAt = options_.autoplayHold;
  if (options_.autoplay) Autoplay::Start(*options_.autoplay);
  if (options_.autoplayRaces) RaceAutoplay::Start(*options_.autoplayRaces);
  started_ = std::chrono::steady_clock::now();
}

bool GameApp::Step() {
  if (ShouldStop()) return false;
  if (auto* manual = engine_->manualClock()) manual->Advance(kFixedStep);
  engine_->Frame();
  ++framesRun_;
  return true;
}

int GameApp::Finish() {
  engine_->Quit();
  RememberWindow();
  Display::Shutdown();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  Log::Info("Stopped after {} frames, {:.2f} s of game time, {:.2f} s of wall time", framesRun_,
            Time::unscaledTime(), wall);
  if (options_.autoplay && Autoplay::ExitCode() != Autoplay::Running) return Autoplay::ExitCode();
  if (options_.autoplayRaces && RaceAutoplay::ExitCode() != RaceAutoplay::Running) return RaceAutoplay::ExitCode();
  return exitStatus_;
}

void GameApp::RememberWindow() {
  if (options_.windowSizeGiven || windowMemoryBlocked_) return;
  if (const auto placement = Display::windowPlacement()) WindowMemory::Save(options_.stateDir, *placement);
}

int GameApp::Run() {
  Start();
  if (options_.monkey) return RunMonkey();
  // The display's draw hook paces real-clock frames; a manual clock runs unpaced.
  while (Step()) {
  }
  return Finish();
}

int GameApp::RunMonkey() {
  Monkey::Config config;
  config.events = *options_.monkey;
  config.seed = options_.seed;
  config.frameLimitMs = options_.monkeyFrameLimitMs;
  config.hangSeconds = std::max(10.0, 0.02 * options_.monkeyFrameLimitMs);
  config.dataDir = options_.dataDir;
  for (const auto& [index, info] : SceneList()) config.sceneNames.insert(info.name);
  Monkey monkey(std::move(config));
  auto* manual = engine_->manualClock();
  const int status = monkey.Run(
      [&] {
        manual->Advance(kFixedStep);
        engine_->Frame();
        ++framesRun_;
      },
      [] { return g_stopSignal.load(); });
  engine_->Quit();
  Display::Shutdown();
  Log::Info("Stopped after {} frames, {:.2f} s of game time", framesRun_, Time::unscaledTime());
  return status;
}

}  // namespace vx
