#include "platform/storage/Prefs.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using vx::Prefs;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteRaw(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
  return out;
}

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = vx::MakeTempFolder("vx-prefs");
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override {
    Prefs::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Reopen() {
    Prefs::Close();
    Prefs::Open(file_);
  }

  fs::path dir_, file_;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveReopeningAndTheFileIsReadable) {
  Prefs::Open(file_);
  Prefs::SetInt("CurrentLevel", 12);
  Prefs::SetFloat("volume", 0.1f);
  Prefs::SetString("Username", "Ana \"the\" painter");
  Reopen();

  EXPECT_EQ(Prefs::GetInt("CurrentLevel", 1), 12);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Prefs::GetString("Username"), "Ana \"the\" painter");
  EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
  EXPECT_EQ(ReadAll(file_),
            "{\n"
            "  \"int\": {\n    \"CurrentLevel\": 12\n  },\n"
            "  \"float\": {\n    \"volume\": 0.1\n  },\n"
            "  \"string\": {\n    \"Username\": \"Ana \\\"the\\\" painter\"\n  }\n"
            "}\n");
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndDeletionsPersist) {
  Prefs::Open(file_);
  Prefs::SetInt("k", 3);
  Prefs::SetString("k", "text");
  EXPECT_TRUE(Prefs::HasKey("k"));
  EXPECT_EQ(Prefs::GetInt("k", -1), -1) << "a string key answers the int default";
  EXPECT_EQ(Prefs::GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("k"), "text");

  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::DeleteKey("a");
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  EXPECT_EQ(Prefs::GetString("k"), "text");
  EXPECT_FALSE(nlohmann::json::parse(ReadAll(file_))["int"].contains("k"));

  Prefs::DeleteAll();
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("k"));
}

TEST_F(PrefsTest, EveryChangeIsOnDiskAtOnceWithThePreviousFileAsBackup) {
  Prefs::Open(file_);
  Prefs::SetInt("n", 1);
  Prefs::SetInt("n", 2);
  EXPECT_EQ(nlohmann::json::parse(ReadAll(file_))["int"]["n"], 2);
  EXPECT_EQ(nlohmann::json::parse(ReadAll(vx::BackupPath(file_)))["int"]["n"], 1);
}

TEST_F(PrefsTest, WithoutAFileValuesLiveInMemory) {
  vx::LogCapture log;
  Prefs::SetInt("n", 4);
  Prefs::SetInt("m", 5);
  EXPECT_EQ(Prefs::GetInt("n"), 4);
  EXPECT_EQ(log.Count("in memory only"), 1);
  EXPECT_TRUE(log.Unexpected({}).empty());
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheBackupUsed) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"truncated", R"({"int":{"CurrentLevel":)", "truncated"},
      {"not JSON", "CurrentLevel=3", "not valid JSON"},
      {"array root", "[1,2]", "the root is not an object"},
      {"deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
      {"huge", "{\"string\":{\"x\":\"" + std::string(10 << 20, 'a') + "\"}}", "too large"},
  };
  for (bool withBackup : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : ""));
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      WriteRaw(file_, c.text);
      const std::string backup = R"({"int":{"CurrentLevel":9}})";
      if (withBackup) WriteRaw(vx::BackupPath(file_), backup);

      vx::LogCapture log;
      Reopen();

      auto errors = log.Unexpected({"restored"});
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("[Prefs] cannot read " + file_.string()), std::string::npos);
      EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
      auto aside = MovedAside(dir_);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadAll(aside[0]), c.text.substr(0, vx::AsideMaxBytes)) << "of a huge file its head";
      if (withBackup) {
        EXPECT_EQ(Prefs::GetInt("CurrentLevel", 1), 9);
        EXPECT_EQ(ReadAll(file_), backup) << "the backup is written back in place";
      } else {
        EXPECT_FALSE(Prefs::HasKey("CurrentLevel"));
        Prefs::SetInt("CurrentLevel", 2);
        EXPECT_EQ(nlohmann::json::parse(ReadAll(file_))["int"]["CurrentLevel"], 2);
      }
    }
  }
}

TEST_F(PrefsTest, WrongTypedEntriesAreSkippedAndTheRestKept) {
  WriteRaw(file_, R"({"int":{"a":"x","b":2,"big":4294967296},"float":{"c":"y","d":1.5},)"
                  R"("string":{"e":5,"b":"dup","f":"ok"},"extra":1})");
  vx::LogCapture log;
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  EXPECT_EQ(Prefs::GetFloat("d"), 1.5f);
  EXPECT_EQ(Prefs::GetString("f"), "ok");
  for (const char* key : {"a", "big", "c", "e"}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(std::string("ignoring \"") + key + "\"")) << key;
  }
  EXPECT_TRUE(log.Contains("ignoring \"b\" in section \"string\": key already has a value"));
}

TEST_F(PrefsTest, AWrongTypedEntryComesFromTheBackupAndTheFileIsKept) {
  const std::string damaged = R"({"int":{"CurrentLevel":"seven","sfx":0},"string":{"LevelsPath":"no_region"}})";
  const std::string backup = R"({"int":{"CurrentLevel":41,"sfx":1},"string":{"LevelsPath":"default"}})";
  WriteRaw(file_, damaged);
  WriteRaw(vx::BackupPath(file_), backup);
  vx::LogCapture log;
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 41) << "the level comes from the backup";
  EXPECT_EQ(Prefs::GetInt("sfx", 1), 0) << "readable entries of the file stay";
  EXPECT_EQ(Prefs::GetString("LevelsPath"), "no_region");
  EXPECT_TRUE(log.Contains("took \"CurrentLevel\""));
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind(file_.filename().string() + ".corrupt-", 0) == 0) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), damaged);
  EXPECT_EQ(ReadAll(vx::BackupPath(file_)), backup) << "the good backup is not replaced by the damaged file";
  // The next change keeps the level, in the file and in the backup it leaves.
  Prefs::SetInt("sfx", 1);
  Prefs::Close();
  Prefs::Open(vx::BackupPath(file_));
  EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 41);
}

TEST_F(PrefsTest, AFailedWriteIsLoggedAndTheValueKeptInMemory) {
  const fs::path file = dir_ / "sub" / "prefs.json";
  Prefs::Open(file);
  WriteRaw(dir_ / "sub", "a file where the folder should be");
  vx::LogCapture log;
  Prefs::SetInt("n", 7);
  EXPECT_EQ(Prefs::GetInt("n"), 7);
  EXPECT_EQ(log.Count("[Storage] cannot save"), 1);
  EXPECT_FALSE(Prefs::Save());
}

TEST_F(PrefsTest, AnIntegerOutsideItsRangeIsReadLikeAWrongTypeFromTheBackup) {
  Prefs::SetIntRange("ranged", 1, 100);
  struct Case {
    const char* stored;
    bool backup;  // holds 42
    int read;     // 0: no value
  };
  for (const Case& c : {Case{"0", true, 42}, Case{"101", true, 42}, Case{"-7", false, 0}, Case{"100", true, 100}}) {
    SCOPED_TRACE(c.stored);
    Prefs::Close();
    for (const auto& p : MovedAside(dir_)) fs::remove(p);
    fs::remove(vx::BackupPath(file_));
    WriteRaw(file_, std::string(R"({"int":{"ranged":)") + c.stored + R"(,"free":-7}})");
    if (c.backup) WriteRaw(vx::BackupPath(file_), R"({"int":{"ranged":42}})");
    vx::LogCapture log;
    Prefs::Open(file_);
    EXPECT_EQ(Prefs::GetInt("ranged"), c.read);
    EXPECT_EQ(Prefs::HasKey("ranged"), c.read != 0);
    EXPECT_EQ(Prefs::GetInt("free"), -7) << "keys without a range take any integer";
    const bool bad = c.read != 100;
    EXPECT_EQ(log.Count("is out of range"), bad ? 1 : 0);
    EXPECT_EQ(MovedAside(dir_).size(), bad ? 1u : 0u);
  }
}
