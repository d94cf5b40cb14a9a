#include "app/Monkey.h"

#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "gameplay/GameController.h"
#include "gameplay/PaintPlan.h"
#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/Input.h"
#include "platform/input/Raycaster.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonGuard.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vx {

namespace {

constexpr std::size_t kMaxFileBytes = 4u << 20;

// What a crash report prints: the event in progress, kept in a plain buffer a signal handler
// may read.
char g_crashLine[512] = "monkey: crash before the first event\n";
std::atomic<bool> g_crashing{false};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
struct sigaction g_previous[std::size(kCrashSignals)];

void OnCrash(int sig, siginfo_t* info, void*) {
  if (!g_crashing.exchange(true)) {
    const char* name = sig == SIGSEGV ? "SIGSEGV" : sig == SIGABRT ? "SIGABRT" : sig == SIGFPE ? "SIGFPE"
                       : sig == SIGBUS ? "SIGBUS" : "SIGILL";
    const char head[] = "monkey: crash (";
    ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
    ignored = ::write(STDERR_FILENO, name, std::strlen(name));
    ignored = ::write(STDERR_FILENO, ") ", 2);
    ignored = ::write(STDERR_FILENO, g_crashLine, std::strlen(g_crashLine));
    (void)ignored;
  }
  // The handler from before (the default, or a sanitizer's with its report) takes over: a fault
  // comes back when the instruction runs again, a sent signal is sent again.
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    if (kCrashSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
  }
  if (info == nullptr || info->si_code <= 0) ::raise(sig);
}

void RestoreCrashHandlers() {
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) ::sigaction(kCrashSignals[i], &g_previous[i], nullptr);
}

void InstallCrashHandlers() {
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    struct sigaction action {};
    action.sa_sigaction = &OnCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(kCrashSignals[i], &action, &g_previous[i]);
  }
}

void SetCrashLine(const std::string& text) {
  const std::string line = text + "\n";
  const std::size_t n = std::min(line.size(), sizeof g_crashLine - 1);
  std::memcpy(g_crashLine, line.data(), n);
  g_crashLine[n] = '\0';
}

double ThreadCpuMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string ActiveSceneName() {
  Scene* s = Engine::Current().ActiveScene();
  return s ? s->name() : std::string("(none)");
}

std::string Describe(Vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

bool IsBelow(const GameObject* obj, const GameObject* ancestor) {
  for (const GameObject* o = obj; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

template <class F>
void ForEachRoot(F&& f) {
  Engine& e = Engine::Current();
  std::vector<Scene*> scenes = e.LoadedScenes();
  if (Scene* keep = e.KeepAliveScene()) scenes.push_back(keep);
  for (Scene* s : scenes) {
    for (std::size_t i = 0; i < s->rootCount(); ++i) f(s->root(i));
  }
}

}  // namespace

/// Sees every log line: a scene request the scene list cannot serve is only reported there.
struct Monkey::LogWatch : spdlog::sinks::base_sink<std::mutex> {
  std::string unknownScene;
  std::string Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(unknownScene, {});
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const std::string_view text(msg.payload.data(), msg.payload.size());
    if (text.find("[SceneManager] no scene") != std::string_view::npos && unknownScene.empty()) {
      unknownScene = std::string(text);
    }
  }
  void flush_() override {}
};

Monkey::Monkey(Config config) : config_(std::move(config)), rng_(config_.seed) {
  logWatch_ = std::make_shared<LogWatch>();
  Log::Logger()->sinks().push_back(logWatch_);
  // Links go nowhere: a random tap on a privacy or store button must not start a browser.
  Application::SetUrlHandler([](const std::string&) { return true; });
  Random::InitState(config_.seed);
  sceneLoaded_ = Engine::Current().sceneLoaded.Subscribe([this](Scene& scene, LoadSceneMode) {
    scenes_.insert(scene.name());
    if (violation_.empty() && !config_.sceneNames.count(scene.name())) {
      violation_ = "scene '" + scene.name() + "' is not in the scene list";
    }
  });
  if (Scene* s = Engine::Current().ActiveScene()) scenes_.insert(s->name());
}

Monkey::~Monkey() {
  auto& sinks = Log::Logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), logWatch_), sinks.end());
  Application::SetUrlHandler(nullptr);
}

std::vector<Monkey::Target> Monkey::Targets() {
  std::vector<Target> out;
  std::vector<Component*> components;
  ForEachRoot([&](GameObject* root) {
    if (!root->activeInHierarchy()) return;
    components.clear();
    root->GetComponentsInChildren<Component>(components, false);
    for (Component* c : components) {
      if (!c->HandlesPointer() || !c->isActiveAndEnabled()) continue;
      GameObject* obj = c->gameObject();
      if (!out.empty() && out.back().object == obj) continue;
      const Rect r = RectTransformUtility::WorldRect(obj);
      if (r.width < 1 || r.height < 1) continue;
      // Somewhere on it, not only its centre: edges are where overlapping things meet.
      const Vec2 p{r.x + r.width * rng_.Range(0.1f, 0.9f), r.y + r.height * rng_.Range(0.1f, 0.9f)};
      if (IsBelow(Raycaster::RaycastTop(p), obj)) out.push_back({obj, p});
    }
  });
  return out;
}

namespace {
/// The button that wipes progress: Reset in the confirmation RESET PROGRESS opens.
bool IsResetControl(const GameObject* o) {
  if (!o || o->name() != "ConfirmButton") return false;
  for (const GameObject* p = o->parent(); p; p = p->parent())
    if (p->name() == "ResetConfirmModal") return true;
  return false;
}
}  // namespace

bool Monkey::Spared(Vec2 p) {
  for (GameObject* o = Raycaster::RaycastTop(p); o; o = o->parent()) {
    // Seldom the reset controls: each reset takes the run back to the first levels, and the
    // screens of later ones would never come up.
    if (o->name() == "ResetProgressButton" || IsResetControl(o)) return rng_.Value() >= 0.05f;
  }
  return false;
}

Vec2 Monkey::RandomPoint() {
  const Vec2 size = Engine::Current().referenceSize();
  Vec2 p;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // A few presses land just off the screen, as a finger sliding off the edge does.
    const float margin = rng_.Value() < 0.02f ? 40.0f : 0.0f;
    p = {rng_.Range(-margin, size.x + margin), rng_.Range(-margin, size.y + margin)};
    if (!Spared(p)) break;
  }
  return p;
}

Vec2 Monkey::Aim(std::string& what) {
  if (rng_.Value() < 0.7f) {
    const auto targets = Targets();
    if (!targets.empty()) {
      const Target& t = targets[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(targets.size())))];
      if (!Spared(t.point)) {
        what = " on '" + t.object->name() + "'";
        return t.point;
      }
    }
  }
  const Vec2 p = RandomPoint();
  GameObject* hit = Raycaster::RaycastTop(p);
  what = hit ? " on '" + hit->name() + "'" : " on nothing";
  return p;
}

void Monkey::WatchResetButtons() {
  std::erase_if(watchedButtons_, [](const Handle<Button>& h) { return !h; });
  std::vector<Button*> buttons;
  ForEachRoot([&](GameObject* root) { root->GetComponentsInChildren<Button>(buttons, true); });
  for (Button* b : buttons) {
    if (!IsResetControl(b->gameObject())) continue;
    // One listener per button.
    const bool heard = std::any_of(watchedButtons_.begin(), watchedButtons_.end(),
                                   [b](const Handle<Button>& h) { return h.Get() == b; });
    if (heard) continue;
    watchedButtons_.emplace_back(b);
    b->onClick.Add([this] { resetPressed_ = true; });
  }
}

std::string Monkey::Queue() {
  const float roll = rng_.Value();
  const Vec2 size = Engine::Current().referenceSize();
  std::string what;
  // Now and then the move a player would make, right or wrong, so that levels end and the screens
  // between them come up.
  GameController* c = GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
  if (c && c->levelData && !c->preventPlay && rng_.Value() < 0.5f) {
    const bool wrong = rng_.Value() < 0.15f;
    const PaintStep step = PaintPlan::Next(*c, wrong);
    if (step.kind != PaintStep::Kind::None && PaintPlan::Reachable(step)) {
      Input::Tap(step.screen);
      return "tap at " + Describe(step.screen) + " on '" + step.target->name() + "' (a " +
             (wrong ? "wrong" : "right") + " move)";
    }
  }
  if (roll < 0.55f) {
    const Vec2 p = Aim(what);
    Input::Tap(p);
    return "tap at " + Describe(p) + what;
  }
  if (roll < 0.75f) {
    const Vec2 from = rng_.Value() < 0.5f ? Aim(what) : RandomPoint();
    // Mostly short flicks and scrolls, now and then right across the screen.
    const float reach = rng_.Value() < 0.8f ? 400.0f : std::max(size.x, size.y);
    const Vec2 to{std::clamp(from.x + rng_.Range(-reach, reach), -20.0f, size.x + 20),
                  std::clamp(from.y + rng_.Range(-reach, reach), -20.0f, size.y + 20)};
    const int frames = rng_.Range(1, 40);
    Input::Drag(from, to, frames);
    return fmt::format("drag from {} to {} in {} frames{}", Describe(from), Describe(to), frames, what);
  }
  if (roll < 0.85f) {
    const Vec2 p = Aim(what);
    const int frames = rng_.Range(20, 150);
    Input::PointerDown(p);
    heldFrames_ = frames;
    heldAt_ = p;
    return fmt::format("long press of {} frames at {}{}", frames, Describe(p), what);
  }
  if (roll < 0.9f) {
    const Vec2 a = Aim(what);
    const Vec2 b = RandomPoint();
    Input::PointerDown(a, 0);
    Input::PointerDown(b, 1);
    Input::PointerUp(b, 1);
    Input::PointerUp(a, 0);
    return "two-finger tap at " + Describe(a) + what + " and " + Describe(b);
  }
  const int frames = rng_.Range(10, 400);
  idleFrames_ = frames;
  return fmt::format("pause of {} frames", frames);
}

bool Monkey::Frame(const std::function<void()>& frame) {
  const double before = ThreadCpuMs();
  frameStartedNs_ = std::chrono::steady_clock::now().time_since_epoch().count();
  frame();
  frameStartedNs_ = 0;
  const double spent = ThreadCpuMs() - before;
  if (spent > slowestMs_) {
    slowestMs_ = spent;
    slowestEvent_ = eventIndex_;
  }
  if (violation_.empty() && spent > config_.frameLimitMs) {
    violation_ = fmt::format("a frame took {:.0f} ms of CPU (limit {:.0f} ms)", spent, config_.frameLimitMs);
  }
  if (violation_.empty() && Engine::Current().quitRequested()) violation_ = "the game quit before the last event";
  return violation_.empty();
}

std::optional<std::string> Monkey::Check() {
  if (!violation_.empty()) return violation_;
  if (std::string line = logWatch_->Take(); !line.empty()) return "a scene outside the scene list: " + line;
  if (Engine::Current().ActiveScene() == nullptr) return std::string("no scene is active");

  // The files as a restart would read them.
  const auto folder = config_.dataDir;
  for (const auto& dir : {folder, folder / std::string(DataManager::fileDir)}) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.find(".corrupt-") != std::string::npos) return "a file was set aside as unreadable: " + name;
    }
  }
  const auto savePath = DataManager::FilePath();
  std::error_code ec;
  if (std::filesystem::exists(savePath, ec)) {
    saveSeen_ = true;
    std::string error;
    auto text = ReadFileBounded(savePath, kMaxFileBytes, &error);
    GameData parsed;
    std::vector<std::string> bad;
    if (!text || !DataManager::Parse(*text, parsed, &error, &bad)) return "the save file does not parse: " + error;
    if (!bad.empty()) {
      // A value a restart would not take as it stands: a wrong type, a counter out of range.
      const auto doc = ParseBounded(*text, kMaxFileBytes, DataManager::MaxDepth, nullptr);
      const auto raw = [&doc](const char* key) {
        return doc && doc->is_object() && doc->contains(key) ? (*doc)[key].dump() : std::string("no");
      };
      const auto named = [&bad](const char* key) { return std::find(bad.begin(), bad.end(), key) != bad.end(); };
      if (named("Coins") || named("Hints")) {
        return fmt::format("the save file holds {} coins and {} hints", raw("Coins"), raw("Hints"));
      }
      return fmt::format("the save file holds a bad value for \"{}\": {}", bad[0], raw(bad[0].c_str()));
    }
  } else if (saveSeen_) {
    return std::string("the save file is gone");
  }
  const auto prefsPath = Prefs::File();
  int fileLevel = 0;
  if (!prefsPath.empty() && std::filesystem::exists(prefsPath, ec)) {
    prefsSeen_ = true;
    std::string error;
    auto text = ReadFileBounded(prefsPath, kMaxFileBytes, &error);
    auto doc = text ? ParseBounded(*text, kMaxFileBytes, 8, &error) : std::nullopt;
    if (!doc || !doc->is_object()) return "the preferences do not parse: " + (error.empty() ? "not an object" : error);
    const auto ints = doc->find("int");
    if (ints != doc->end() && ints->is_object()) {
      const auto level = ints->find(std::string(PrefKey::CurrentLevel));
      if (level != ints->end() && level->is_number_integer()) fileLevel = level->get<int>();
    }
  } else if (prefsSeen_) {
    return std::string("the preferences file is gone");
  }

  if (const GameData* data = GameContext::Current().LoadedData()) {
    if (data->Coins < 0) return fmt::format("coins are {}", data->Coins);
    if (data->Hints < 0) return fmt::format("hints are {}", data->Hints);
  }
  // The level in memory and in the file: neither may fall behind the best one reached.
  const int memoryLevel = GameData::StoredCurrentLevel();
  const int level = std::max(memoryLevel, fileLevel);
  const int lowest = fileLevel > 0 ? std::min(memoryLevel, fileLevel) : memoryLevel;
  if (lowest < bestLevel_) {
    if (!resetPressed_) return fmt::format("the level went back from {} to {} without a reset", bestLevel_, lowest);
    Log::Info("[Monkey] progress reset from level {} in event {}", bestLevel_, eventIndex_);
    ++resets_;
    bestLevel_ = lowest;
  }
  resetPressed_ = false;
  bestLevel_ = std::max(bestLevel_, level);
  return std::nullopt;
}

int Monkey::Run(const std::function<void()>& frame, const std::function<bool()>& interrupted) {
  InstallCrashHandlers();
  // A frame that never returns cannot report itself: a watchdog names its event and ends the run.
  std::atomic<bool> finished{false};
  std::thread watchdog([this, &finished] {
    const auto limit = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(config_.hangSeconds));
    while (!finished) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::int64_t started = frameStartedNs_;
      const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
      if (started != 0 && now - started > limit.count()) {
        const std::string line = fmt::format("monkey: a frame has not returned for {:g} s ", config_.hangSeconds);
        ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
        ignored = ::write(STDERR_FILENO, g_crashLine, std::strlen(g_crashLine));
        (void)ignored;
        std::_Exit(1);
      }
    }
  });
  struct Join {
    std::atomic<bool>& finished;
    std::thread& thread;
    ~Join() {
      finished = true;
      thread.join();
      RestoreCrashHandlers();
    }
  } join{finished, watchdog};
  Log::Info("[Monkey] {} events, seed {}", config_.events, config_.seed);
  bestLevel_ = GameData::StoredCurrentLevel();
  std::error_code ec;
  saveSeen_ = std::filesystem::exists(DataManager::FilePath(), ec);
  prefsSeen_ = !Prefs::File().empty() && std::filesystem::exists(Prefs::File(), ec);
  for (eventIndex_ = 1; eventIndex_ <= config_.events; ++eventIndex_) {
    if (interrupted()) {
      std::cout << "monkey: interrupted after " << eventIndex_ - 1 << " events" << std::endl;
      return 130;
    }
    WatchResetButtons();
    const std::string scene = ActiveSceneName();
    const std::string what = Queue();
    event_ = fmt::format("event {} ({} in scene {})", eventIndex_, what, scene);
    SetCrashLine("during " + event_ + ", seed " + std::to_string(config_.seed));
    Log::Debug("[Monkey] {}", event_);
    bool ok = true;
    // The event's own frames: until its input is delivered or its hold or pause is over.
    for (int guard = 0; ok && Input::Pending() > 0 && guard < 200; ++guard) ok = Frame(frame);
    for (; ok && heldFrames_ > 0; --heldFrames_) ok = Frame(frame);
    if (ok && heldAt_) {
      Input::PointerUp(*heldAt_);
      heldAt_.reset();
      ok = Frame(frame);
    }
    for (; ok && idleFrames_ > 0; --idleFrames_) ok = Frame(frame);
    // Then a little time, often less than an animation takes, before the next finger comes.
    const int settle = rng_.Value() < 0.7f ? rng_.Range(1, 12) : rng_.Range(12, 90);
    for (int i = 0; ok && i < settle; ++i) ok = Frame(frame);
    if (auto broken = Check()) {
      std::cout << "monkey: " << *broken << " after " << event_ << ", seed " << config_.seed << std::endl;
      Log::Error("[Monkey] {} after {}", *broken, event_);
      return 1;
    }
  }
  SetCrashLine("after the last event");
  std::string names;
  for (const auto& n : scenes_) names += (names.empty() ? "" : ", ") + n;
  const std::string details = fmt::format("scenes {}; level {} after {} resets; slowest frame {:.1f} ms of CPU in event {}",
                                          names, bestLevel_, resets_, slowestMs_, slowestEvent_);
  Log::Info("[Monkey] {}", details);
  std::cout << "monkey: " << details << "\n";
  std::cout << "monkey: " << config_.events << " events, " << scenes_.size() << " scenes, seed " << config_.seed
            << std::endl;
  return 0;
}

}  // namespace vx
