#pragma once
// One state of the gallery played in this process: the real program start (GameApp) on a fresh
// data folder with a manual clock, the off-screen surface renderer at one window size, and the
// small vocabulary the state table drives the scenes with.
#include "core/GameScene.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

class GameApp;
class GameObject;
struct GameData;

struct GallerySessionOptions {
  int width = 540;
  int height = 960;
  /// A phone's cut-outs, in pixels (`--safe-area`).
  Insets safe;
  std::filesystem::path dataDir;
  /// Values laid over config/remote.json for this state.
  nlohmann::json remote = nlohmann::json::object();
  /// Values laid over config/settings.json for this state.
  nlohmann::json settings = nlohmann::json::object();
  /// The device reports no network.
  bool offline = false;
  /// The language of the names, whatever the machine's own.
  std::string lang = "en";
};

class GallerySession {
 public:
  /// Fixed instant the state's calendar reads (a Monday noon), so daily gifts never depend on today.
  static constexpr std::int64_t Now = 1780315200;  // 2026-06-01 12:00 UTC
  static constexpr int Seed = 4242;

  explicit GallerySession(GallerySessionOptions options);
  ~GallerySession();
  GallerySession(const GallerySession&) = delete;
  GallerySession& operator=(const GallerySession&) = delete;

  /// Starts the program up to its first scene; false when it could not.
  bool Init();
  /// Runs the loading scene until the home screen is in and settled.
  bool BootToHome();

  // ---- Progress, before BootToHome or between scenes ----
  GameData& Data();
  void SetLevel(int level);
  void Save();

  // ---- Time and taps ----
  void Frames(int n);
  void Seconds(double s);
  /// Frames until `done` holds; false after `timeout` seconds of game time, which fails the
  /// state unless `what` is empty.
  bool RunUntil(const std::function<bool()>& done, double timeout, std::string_view what);
  bool WaitScene(GameScene scene, double timeout = 20);
  /// Runs until no tween has moved for `quiet` seconds, at most `timeout` seconds.
  void Settle(double quiet = 0.3, double timeout = 4);
  /// "Root/Child/..." or a unique name; taps it through the input path and runs two frames.
  bool Tap(std::string_view path);
  bool TapPoint(Vec2 canvasPoint);
  /// An active object by path ("Root/Child") or name; null when absent.
  static GameObject* Find(std::string_view path);
  bool Failed() const { return failed_; }
  void Fail(std::string_view why);
  /// The screen is not in the game yet: the state is skipped, which is no failure.
  bool Absent(std::string_view why);
  bool absent() const { return absent_; }

  /// Writes the frame shown now.
  bool SavePng(const std::filesystem::path& file);
  /// Every active object with its components, one per line (for writing new states).
  static std::string Tree();

  GameApp& app() { return *app_; }

 private:
  GallerySessionOptions options_;
  std::unique_ptr<GameApp> app_;
  bool failed_ = false;
  bool absent_ = false;
};

}  // namespace vx
