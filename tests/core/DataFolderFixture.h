#pragma once
// A fresh data folder with its own preferences file for each test.
#include "core/DataManager.h"
#include "core/GameContext.h"
#include "platform/storage/Prefs.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class DataFolderFixture : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = vx::MakeTempFolder("vx-data");
    vx::Prefs::Open(folder_ / "prefs.json");
    vx::DataManager::SetDataFolder(folder_);
  }
  void TearDown() override {
    vx::DataManager::SetDataFolder({});
    vx::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path SaveFile() const { return folder_ / "data" / "flag.json"; }

  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteRaw(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  std::filesystem::path folder_;
  vx::GameContext context_;
  vx::GameContext::Scope contextScope_{context_};
};
