// Kills a process that saves in a loop at random moments; after every kill the file on disk must
// parse and hold a value that was saved: never older than the last save known to have finished,
// never newer than the last one attempted.
#include "core/DataManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonGuard.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 200;

class SaveCrashTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    folder_ = vx::MakeTempFolder("vx-crash");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Slot 0: the value the helper is saving now; slot 1: the value it started from.
  std::int64_t Attempt(int slot = 0) const {
    std::int64_t value = 0;
    std::ifstream in(folder_ / "attempt", std::ios::binary);
    in.seekg(slot * 8);
    in.read(reinterpret_cast<char*>(&value), sizeof value);
    return in ? value : 0;
  }

  pid_t Spawn(const char* mode) const {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::execl(VEXALOO_SAVE_LOOP, VEXALOO_SAVE_LOOP, mode, folder_.c_str(), nullptr);
      ::_exit(127);
    }
    return pid;
  }

  // The counter held by `file`, or a failure naming what is wrong with it.
  testing::AssertionResult Counter(const char* mode, const fs::path& file, std::int64_t& out) const {
    std::string error;
    auto text = vx::ReadFileBounded(file, 1 << 20, &error);
    if (!text) return testing::AssertionFailure() << file << ": " << error;
    if (std::string(mode) == "save") {
      vx::GameData data;
      if (!vx::DataManager::Parse(*text, data, &error))
        return testing::AssertionFailure() << file << ": " << error;
      out = data.Coins;
    } else {
      auto doc = vx::ParseBounded(*text, 1 << 20, 8, &error);
      if (!doc) return testing::AssertionFailure() << file << ": " << error;
      auto value = vx::JsonInt64(doc->value("int", nlohmann::ordered_json::object()).value("Counter", 0));
      if (!value) return testing::AssertionFailure() << file << ": no counter";
      out = *value;
    }
    return testing::AssertionSuccess();
  }

  fs::path folder_;
};

TEST_P(SaveCrashTest, KilledAtRandomTheFileStaysWhole) {
  const char* mode = GetParam();
  const fs::path file =
      std::string(mode) == "save" ? folder_ / "data" / "flag.json" : folder_ / "prefs.json";
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  std::int64_t seen = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    std::ofstream(folder_ / "attempt", std::ios::trunc).close();
    pid_t pid = Spawn(mode);
    ASSERT_GT(pid, 0);
    // The helper continues from the value on disk. Wait until it has finished one save of this
    // run (it announces the next one), then strike somewhere in the loop.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::int64_t announced = 0;
    while ((announced = Attempt()) < seen + 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    const std::int64_t completed = announced - 1;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "helper exited early with " << WEXITSTATUS(status);

    const std::int64_t attempted = Attempt();
    EXPECT_EQ(Attempt(1), seen) << "the helper started from what was on disk";
    ASSERT_GT(completed, seen) << "the helper did not finish a save within 5 s";
    std::int64_t value = 0;
    ASSERT_TRUE(Counter(mode, file, value));
    EXPECT_GE(value, completed) << "a finished save was lost";
    EXPECT_LE(value, attempted) << "a value that was never saved";
    seen = value;
    if (fs::exists(vx::BackupPath(file))) {
      std::int64_t backup = 0;
      ASSERT_TRUE(Counter(mode, vx::BackupPath(file), backup));
      EXPECT_LE(backup, value);
    }
    int temporaries = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
      temporaries += e.path().filename().string().find(".tmp-") != std::string::npos;
    // At most the two of the save that was cut short: its new content and its backup link.
    EXPECT_LE(temporaries, 2) << "left-overs of earlier runs are cleaned up";
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveCrashTest, testing::Values("save", "prefs"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
