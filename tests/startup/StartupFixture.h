#pragma once
// The program's start from scene 0 with the real scene list, manual clock and simulated
// services, as a new process on the same device each time Start is called.
#include "app/GameApp.h"
#include "core/SceneMaster.h"
#include "platform/render/Display.h"
#include "platform/storage/Prefs.h"
#include "services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::test {

class StartupFixture : public ServicesFixture {
 protected:
  void TearDown() override {
    Application::SetUrlHandler(nullptr);
    if (Display::initialized()) Display::Shutdown();
    ServicesFixture::TearDown();
  }

  /// A new process on the same device: fresh engine and services, the same data folder.
  /// `settingsPatch` is laid over the deployment settings of config/.
  void Start(const std::string& remote, const std::string& probeUrl = "",
             const nlohmann::ordered_json& settingsPatch = nlohmann::ordered_json::object()) {
    if (Display::initialized()) Display::Shutdown();
    engine_.reset();
    SdkSetup::Uninstall();
    FreshContext();
    Prefs::Close();
    Prefs::Open(folder_ / "prefs.json");
    log_.Clear();
    engine_ = std::make_unique<Engine>(&clock_);
    Settings::Instance().Load(std::filesystem::path(VEXALOO_CONFIG_DIR) / "settings.json");
    auto settings = Settings::Instance().Json();
    settings["connectivity"]["probe_url"] = probeUrl;
    settings.merge_patch(settingsPatch);
    Settings::Instance().SetJson(settings);
    SdkSetupOptions options;
    options.remoteFile = WriteRemote(remote);
    SdkSetup::Install(options);
    ASSERT_TRUE(Display::Init({.headless = true}));
    engine_->SetSceneList(GameApp::SceneList());
    engine_->LoadScene(0);
    engine_->ProcessSceneRequests();
  }

  /// One frame, then real time until any connectivity check has its answer (they come from a
  /// worker thread, while game time runs much faster than the network).
  void StepWaitingForChecks() {
    engine_->Step();
    if (ConnectionManager::HasInstance() && ConnectionManager::Instance()->checksInFlight() > 0) {
      PumpUntil([] { return ConnectionManager::Instance()->checksInFlight() == 0; }, 5.0);
    }
  }

  bool RunUntilHome(double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      engine_->Step();
      if (SceneMaster::CompareScene(GameScene::Home)) return true;
    }
    return false;
  }
};

}  // namespace vx::test
