#pragma once
// The game fixture plus the device services: the deployment settings of config/, fresh simulated
// SDKs, the remote values reset, and helpers to wait for answers from worker threads and to read
// the analytics event stream.
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/SdkSetup.h"
#include "services/ConnectionManager.h"
#include "services/RemoteConfig.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

namespace vx::test {

/// One line of the analytics event stream.
struct EventLine {
  std::string backend;
  std::string name;
  nlohmann::ordered_json params;
};

class ServicesFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // These tests provoke warnings on purpose and assert them through the capture.
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Off);
    Settings::Instance().Load(std::filesystem::path(VEXALOO_CONFIG_DIR) / "settings.json");
    InstallSdks({});
  }
  void TearDown() override {
    HttpClient::Instance().CancelAll();
    GameFixture::TearDown();
    SdkSetup::Uninstall();
    Settings::Instance().SetJson(nlohmann::ordered_json::object());
    Application::SetPersistentDataPath({});
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Warning);
  }

  void InstallSdks(SdkSetupOptions options) {
    if (options.remoteFile.empty() && options.remoteUrl.empty()) options.remoteFile = WriteRemote("{}");
    SdkSetup::Install(options);
  }

  LocalRemoteConfig& remote() { return *SdkSetup::LocalRemote(); }

  /// Writes remote values (the text as given) into the data folder and returns the file.
  std::filesystem::path WriteRemote(const std::string& text, const std::string& name = "remote.json") {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  /// Runs frames that take no game time until `done` holds, for answers that come from worker
  /// threads; gives up after `wallSeconds` of real time.
  bool PumpUntil(const std::function<bool()>& done, double wallSeconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_->Step(0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  /// The analytics event stream written so far.
  std::vector<EventLine> Events() const {
    std::vector<EventLine> out;
    std::ifstream in(folder_ / std::string(EventLog::FileName));
    std::string line;
    while (std::getline(in, line)) {
      auto j = nlohmann::ordered_json::parse(line);
      EXPECT_TRUE(j["time"].is_string());
      out.push_back({j["backend"], j["name"], j["params"]});
    }
    return out;
  }
};

}  // namespace vx::test
