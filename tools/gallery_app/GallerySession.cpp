#include "tools/gallery_app/GallerySession.h"

#include "app/GameApp.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "rewards/DailyGiftNotifications.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <typeinfo>

namespace vx {
namespace {

constexpr double kStep = 1.0 / 60.0;

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  auto j = nlohmann::json::parse(in, nullptr, false);
  return j.is_discarded() ? nlohmann::json::object() : j;
}

/// The shipped file with the state's values laid over it, written into the state's folder.
std::filesystem::path Overlay(const std::filesystem::path& shipped, const nlohmann::json& patch,
                              const std::filesystem::path& out) {
  if (patch.empty()) return shipped;
  nlohmann::json j = ReadJson(shipped);
  j.merge_patch(patch);
  std::ofstream(out) << j.dump(2);
  return out;
}

void TreeLines(const GameObject* obj, int depth, std::string& out) {
  if (!obj->activeInHierarchy()) return;
  out += std::string(depth * 2, ' ') + obj->name();
  for (const auto& c : obj->components()) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status);
    std::string type = status == 0 && name ? name : typeid(*c).name();
    std::free(name);
    if (type.rfind("vx::", 0) == 0) type = type.substr(4);
    out += " [" + type + "]";
  }
  out += "\n";
  for (std::size_t i = 0; i < obj->childCount(); ++i) TreeLines(obj->child(i), depth + 1, out);
}

}  // namespace

GallerySession::GallerySession(GallerySessionOptions options) : options_(std::move(options)) {}

GallerySession::~GallerySession() { app_.reset(); }

bool GallerySession::Init() {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  // The simulated services draw from seeded generators, not from the clock.
  nlohmann::json seeds = {{"sdk", {{"games_service", {{"seed", Seed}}}}}, {"ads", {{"simulated", {{"seed", Seed}}}}}};
  seeds.merge_patch(options_.settings);
  options_.settings = seeds;
  // Interstitial adverts would cover the screens between levels; they are not the game's screens.
  nlohmann::json remote = {{"int_grace_level", 100000}};
  remote.merge_patch(options_.remote);
  options_.remote = remote;
  std::string error;
  auto parsed = Options::Parse({"--headless", "--fixed-step", "--data-dir", options_.dataDir.string(),
                                "--window", fmt::format("{}x{}", options_.width, options_.height), "--lang", options_.lang,
                                // The surface renderer draws only when a folder for shots is set.
                                "--screenshots", (options_.dataDir / "scene-shots").string(), "--safe-area",
                                fmt::format("{:.0f},{:.0f},{:.0f},{:.0f}", options_.safe.top, options_.safe.right,
                                            options_.safe.bottom, options_.safe.left)},
                               error);
  if (!parsed) {
    Fail(error);
    return false;
  }
  parsed->remoteFile = Overlay(parsed->remoteFile, options_.remote, options_.dataDir / "remote.json");
  parsed->settingsFile = Overlay(parsed->settingsFile, options_.settings, options_.dataDir / "settings.json");
  // The machine's own network and calendar must not change a picture.
  Application::SetInternetReachability(options_.offline ? NetworkReachability::NotReachable
                                                         : NetworkReachability::ViaLocalAreaNetwork);
  GameData::NowSeconds = [] { return Now; };
  Random::InitState(Seed);
  app_ = std::make_unique<GameApp>(std::move(*parsed));
  if (!app_->Init()) {
    Fail("the program did not start");
    return false;
  }
  Prefs::SetInt("RandomSeed", Seed);
  // Claimed an hour ago: the daily gift stays away unless a state asks for it.
  Data().lastRewardTime = Now - 3600;
  Save();
  Engine& e = app_->engine();
  e.LoadScene(static_cast<int>(GameScene::Loading));
  e.ProcessSceneRequests();
  DailyGiftNotifications::Initialize();
  return true;
}

bool GallerySession::BootToHome() {
  if (!WaitScene(GameScene::Home, 30)) return false;
  Settle();
  return true;
}

GameData& GallerySession::Data() { return GameManager::GameData(); }

void GallerySession::SetLevel(int level) { Data().SetCurrentLevel(level); }

void GallerySession::Save() { DataManager::Save(); }

void GallerySession::Frames(int n) {
  for (int i = 0; i < n; ++i) app_->engine().Step(kStep);
}

void GallerySession::Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

bool GallerySession::RunUntil(const std::function<bool()>& done, double timeout, std::string_view what) {
  const int frames = static_cast<int>(timeout * 60);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  if (done()) return true;
  if (!what.empty()) Fail(fmt::format("waited {:.0f} s for {}", timeout, what));
  return false;
}

bool GallerySession::WaitScene(GameScene scene, double timeout) {
  return RunUntil([scene] { return SceneMaster::CompareScene(scene); }, timeout,
                  fmt::format("scene {}", GameSceneName(scene)));
}

void GallerySession::Settle(double quiet, double timeout) {
  Engine& e = app_->engine();
  double still = 0;
  for (int i = 0; i < timeout * 60 && still < quiet; ++i) {
    Frames(1);
    still = e.tweens().Count() > 0 ? 0 : still + kStep;
  }
}

GameObject* GallerySession::Find(std::string_view path) {
  const auto slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->FindChild(path.substr(slash + 1));
}

bool GallerySession::Tap(std::string_view path) {
  GameObject* obj = Find(path);
  if (!obj || !obj->activeInHierarchy()) {
    Fail(fmt::format("nothing to tap at {}", path));
    return false;
  }
  Input::TapObject(obj);
  Frames(2);
  return true;
}

bool GallerySession::TapPoint(Vec2 canvasPoint) {
  Input::Tap(canvasPoint);
  Frames(2);
  return true;
}

void GallerySession::Fail(std::string_view why) {
  failed_ = true;
  Log::Error("[Gallery] {}", why);
}

bool GallerySession::Absent(std::string_view why) {
  absent_ = true;
  Log::Warning("[Gallery] skipped: {}", why);
  return false;
}

bool GallerySession::SavePng(const std::filesystem::path& file) { return Display::SaveScreenshot(file); }

std::string GallerySession::Tree() {
  std::string out;
  Engine& e = Engine::Current();
  std::vector<Scene*> scenes = e.LoadedScenes();
  if (e.KeepAliveScene()) scenes.push_back(e.KeepAliveScene());
  for (Scene* s : scenes) {
    out += "# " + s->name() + "\n";
    for (std::size_t i = 0; i < s->rootCount(); ++i) TreeLines(s->root(i), 0, out);
  }
  return out;
}

}  // namespace vx
