#pragma once
// The main scene on the manual clock with the real content, the other screens as empty scenes,
// and helpers that play like a finger does: through the input layer's taps.
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/LevelCompleteState.h"
#include "core/SceneMaster.h"
#include "gameplay/ColorButton.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/FlagFactory.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/GameController.h"
#include "gameplay/MainScene.h"
#include "gameplay/PaintPlan.h"
#include "gameplay/PaletteController.h"
#include "levels/ColorHex.h"
#include "levels/LevelService.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/sdk/SdkSetup.h"
#include "services/ConnectionManager.h"
#include "services/GAInitializer.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/RemoteConfig.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx::test {

/// A content folder of the real assets (linked, not copied) plus files a test writes, used as
/// the resource store's root while it lives.
class ScratchAssets {
 public:
  explicit ScratchAssets(const std::filesystem::path& under) : root_(under / "assets") {
    namespace fs = std::filesystem;
    fs::create_directories(root_);
    for (const auto& entry : fs::directory_iterator(VEXALOO_ASSETS_DIR)) {
      fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    }
    ResourceStore::Instance().SetRoot(root_);
    ResourceStore::Instance().ClearCache();
  }
  ~ScratchAssets() {
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
    ResourceStore::Instance().ClearCache();
  }
  /// Writes `text` to `name` (a resource path with extension) in a folder of its own or at the
  /// top; never through a link into the real content.
  void Write(const std::string& name, const std::string& text) {
    const auto file = root_ / name;
    const auto first = root_ / std::filesystem::path(name).begin()->string();
    if (std::filesystem::is_symlink(first) && first != file) {
      ADD_FAILURE() << "refusing to write " << name << " into the real content";
      return;
    }
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

class GameplayFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Expected warnings are asserted through the capture; keep the console for real trouble.
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Error);
    audio_ = &Audio::UseSilent();
    Input::Reset();
    Random::InitState(12345);
    Settings::Instance().Load(std::filesystem::path(VEXALOO_CONFIG_DIR) / "settings.json");
    SdkSetup::Install();
    GameObject::Create("GA")->AddComponent<GAInitializer>();
    std::map<int, SceneInfo> list;
    RegisterMainScene(list);
    for (GameScene s : {GameScene::Loading, GameScene::Home, GameScene::Map, GameScene::ModeTransition,
                        GameScene::Leaderboard, GameScene::Skins, GameScene::SkinUnlock, GameScene::Levels}) {
      list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [](Scene&) {}};
    }
    engine().SetSceneList(std::move(list));
    Prefs::SetInt("ReviewShown", 1);  // the rating request has tests of its own
    GameManager::Instance();  // as the start-up does; its creation reads the save file
    Frames(1);                // the game-analytics SDK starts
  }
  void TearDown() override {
    Input::Reset();
    GameFixture::TearDown();
    SdkSetup::Uninstall();
    Settings::Instance().SetJson(nlohmann::ordered_json::object());
    Audio::SetBackend(nullptr);
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Warning);
  }

  /// Replaces the empty stand-in of `scene` by one with a button that enters the main scene.
  void SceneWithButton(GameScene scene, const std::string& button) {
    std::map<int, SceneInfo> list;
    RegisterMainScene(list);
    for (GameScene s : {GameScene::Loading, GameScene::Home, GameScene::Map, GameScene::ModeTransition,
                        GameScene::Leaderboard, GameScene::Skins, GameScene::SkinUnlock, GameScene::Levels}) {
      list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [](Scene&) {}};
    }
    for (const auto& [index, name] : buttons_) list[index].build = ButtonScene(name);
    buttons_[static_cast<int>(scene)] = button;
    list[static_cast<int>(scene)].build = ButtonScene(button);
    engine().SetSceneList(std::move(list));
  }
  static std::function<void(Scene&)> ButtonScene(std::string name) {
    return [name](Scene&) {
      GameObject* root = GameObject::Create("Screen");
      root->AddComponent<Canvas>();
      GameObject* b = GameObject::Create(name, root);
      b->transform().sizeDelta = {400, 200};
      b->AddComponent<Image>();
      b->AddComponent<Button>()->onClick.Add([] { SceneMaster::EnterScene(GameScene::Main); });
    };
  }

  /// Makes `level` the stored current level.
  static void SetLevel(int level) { GameManager::GameData().SetCurrentLevel(level); }

  /// Enters the main scene (as from another screen) and runs its first frame.
  void EnterMain() {
    SceneMaster::EnterScene(GameScene::Main);
    Frames(1);
  }
  GameController* Controller() { return GameManager::Instance()->GameController(); }
  PaletteController* Palette() { return GameManager::Instance()->PaletteController(); }
  std::string ActiveScene() {
    Scene* s = engine().ActiveScene();
    return s ? s->name() : std::string();
  }

  /// One planned tap through the input layer; false when there is nothing left to tap.
  bool TapNext(bool wrong = false) {
    GameController* c = Controller();
    if (!c) return false;
    const PaintStep step = PaintPlan::Next(*c, wrong);
    if (step.kind == PaintStep::Kind::None) return false;
    // Wait out the entrance (swatches popping in, the intro's backdrop) like a player would.
    for (int i = 0; i < 600 && !PaintPlan::Reachable(step); ++i) Frames(1);
    EXPECT_TRUE(PaintPlan::Reachable(step)) << "tap target blocked: " << step.target->name();
    Input::Tap(step.screen);
    Frames(2);
    return true;
  }
  /// Taps `obj` (its centre) through the input layer and runs two frames.
  void Tap(GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    Input::TapObject(obj);
    Frames(2);
  }
  /// The shown swatch of colour index `colour` of the level in play.
  GameObject* SwatchFor(int colour) {
    const std::string hex = ColorHex::Format(Controller()->levelData->colors[static_cast<std::size_t>(colour)]);
    for (ColorButton* b : Palette()->colorButtons) {
      if (b->gameObject()->activeSelf() && ColorHex::Format(b->Color()) == hex) return b->gameObject();
    }
    return nullptr;
  }
  DyeArea* Area(int i) { return Controller()->ActiveFlag->dyeAreas[static_cast<std::size_t>(i)]; }
  /// Selects colour index `colour` and taps region `region` at its tap point (plus `offset`).
  void Paint(int region, int colour, Vec2 offset = {0, 0}) {
    Tap(SwatchFor(colour));
    Input::Tap(Area(region)->TapPoint() + offset);
    Frames(2);
  }
  /// Colour index of region `i`'s correct colour, and some other colour of the palette.
  int Correct(int i) { return Controller()->levelData->correctOrder[static_cast<std::size_t>(i)]; }
  int Wrong(int i) {
    for (int k = 0; k < static_cast<int>(Controller()->levelData->colors.size()); ++k) {
      if (k != Correct(i) && SwatchFor(k)) return k;
    }
    return -1;
  }
  /// Seconds from the last paint to the verdict.
  static constexpr double Verdict =
      FlagController::JudgeDelay + FlagController::OutlineFadeDelay + FlagController::OutlineFadeSeconds;

  /// Taps until every region holds a colour; returns the taps made.
  int PaintFlag(bool wrong = false) {
    int taps = 0;
    while (taps < 200 && TapNext(wrong)) ++taps;
    return taps;
  }
  /// Taps the level-complete screen's continue button once it shows; false if it never does.
  bool Continue(double within = 15) {
    for (double t = 0; t < within; t += 1.0 / 60) {
      GameObject* b = GameObject::Find("ContinueButton");
      if (b && b->activeInHierarchy() && b->transform().localScale.x > 0.99f) {
        Input::TapObject(b);
        Frames(1);
        return true;
      }
      Frames(1);
    }
    return false;
  }
  /// Advances until the active scene is not the main scene (or `within` seconds pass).
  void RunUntilSceneLeaves(double within = 20) {
    for (double t = 0; t < within && ActiveScene() == "Main"; t += 1.0 / 60) Frames(1);
  }

  /// Fails for every warning or error logged that contains none of `expected`.
  void ExpectNoUnexpectedWarnings(std::vector<std::string> expected = {}) {
    expected.push_back("[LevelComplete] no ad service");
    for (const auto& line : log_.Unexpected(expected)) ADD_FAILURE() << "unexpected log line: " << line;
  }

  SilentAudioBackend* audio_ = nullptr;
  std::map<int, std::string> buttons_;
};

}  // namespace vx::test
