#include "core/DataManager.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "tests/core/DataFolderFixture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

namespace fs = std::filesystem;
using vx::DataManager;
using vx::GameData;

namespace {

constexpr const char* kNewRecord =
    R"({"Hints":3,"Session":null,"MultiplayerSessions":0,"CurrentFlagScore":0,"OldScore":0,)"
    R"("Score":0,"Coins":0,"SavedUsers":[],"UserName":null,"OwnedPacks":[],)"
    R"("FlagPackRewardClaimed":{},"lastRewardTime":0,"UnlockedSkins":[0],"SelectedSkin":0,)"
    R"("FlagPackLevels":{},"SessionExists":false,"IsOldUser":false,"ScoreDiff":0})";

class DataManagerTest : public DataFolderFixture {
 protected:
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(SaveFile().parent_path()))
      if (e.path().filename().string().rfind("flag.json.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
  }
};

GameData FullRecord() {
  GameData d;
  d.Hints = 9;
  d.CreateNewSession(17);
  d.Session->hints = {2, 0, 5};
  d.MultiplayerSessions = 4;
  d.CurrentFlagScore = 6;
  d.OldScore = 100;
  d.Score = 130;
  d.Coins = 2500;
  d.SavedUsers = {{5000000000LL, 1, "id-1", "Zoë"}, {120, 2, std::nullopt, std::nullopt}};
  d.UserName = "Painter";
  d.OwnedPacks = {"europe", "usa"};
  d.FlagPackRewardClaimed = {{"europe", true}, {"usa", false}};
  d.lastRewardTime = 1710000000;
  d.UnlockedSkins = {0, 3};
  d.SelectedSkin = 3;
  d.FlagPackLevels = {{"europe", 4}};
  return d;
}

}  // namespace

TEST_F(DataManagerTest, NewInstallWritesTheEighteenKeysInOrderCompactly) {
  GameData loaded = DataManager::Load();
  EXPECT_EQ(loaded, GameData{});
  EXPECT_EQ(loaded.Hints, 3);
  EXPECT_EQ(loaded.UnlockedSkins, std::vector<int>{0});
  EXPECT_EQ(ReadAll(SaveFile()), kNewRecord);

  // The derived key reports whether the device already stored a level.
  fs::remove(SaveFile());
  vx::Prefs::SetInt("CurrentLevel", 1);
  DataManager::Load();
  std::string expected = kNewRecord;
  expected.replace(expected.find("\"IsOldUser\":false"), 17, "\"IsOldUser\":true");
  EXPECT_EQ(ReadAll(SaveFile()), expected);
}

TEST_F(DataManagerTest, EveryFieldIsWrittenInFileOrder) {
  EXPECT_EQ(DataManager::Serialize(FullRecord()),
            R"({"Hints":9,"Session":{"level":17,"hints":[2,0,5]},"MultiplayerSessions":4,)"
            R"("CurrentFlagScore":6,"OldScore":100,"Score":130,"Coins":2500,"SavedUsers":[)"
            R"({"score":5000000000,"rank":1,"id":"id-1","username":"Zoë"},)"
            R"({"score":120,"rank":2,"id":null,"username":null}],"UserName":"Painter",)"
            R"("OwnedPacks":["europe","usa"],"FlagPackRewardClaimed":{"europe":true,"usa":false},)"
            R"("lastRewardTime":1710000000,"UnlockedSkins":[0,3],"SelectedSkin":3,)"
            R"("FlagPackLevels":{"europe":4},"SessionExists":true,"IsOldUser":false,"ScoreDiff":30})");
}

TEST_F(DataManagerTest, SaveThenLoadGivesTheRecordBackWithSkinZeroPrepended) {
  ASSERT_TRUE(DataManager::Save(FullRecord()));
  GameData expected = FullRecord();
  expected.UnlockedSkins = {0, 0, 3};
  EXPECT_EQ(DataManager::Load(), expected);
}

TEST_F(DataManagerTest, PackMapsKeepTheOrderTheirIdsWereStoredIn) {
  GameData d;
  d.FlagPackLevels["us"] = 3;
  d.FlagPackLevels["ca"] = 2;
  d.FlagPackRewardClaimed["us"] = true;
  d.FlagPackRewardClaimed["ca"] = false;
  ASSERT_TRUE(DataManager::Save(d));
  const std::string saved = ReadAll(SaveFile());
  EXPECT_NE(saved.find(R"("FlagPackRewardClaimed":{"us":true,"ca":false})"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("FlagPackLevels":{"us":3,"ca":2})"), std::string::npos) << saved;

  // A file read back is written back in its own order.
  GameData loaded = DataManager::Load();
  loaded.FlagPackLevels["us"] = 4;
  ASSERT_TRUE(DataManager::Save(loaded));
  EXPECT_NE(ReadAll(SaveFile()).find(R"("FlagPackLevels":{"us":4,"ca":2})"), std::string::npos);
}

TEST_F(DataManagerTest, ReadingRules) {
  struct Case {
    const char* name;
    const char* text;
    std::function<void(GameData&)> expect;  // applied to a new record to get the expected one
  };
  const Case cases[] = {
      {"empty object is a new record", "{}", [](GameData&) {}},
      {"missing keys keep defaults", R"({"Coins":12,"Hints":0})",
       [](GameData& d) {
         d.Coins = 12;
         d.Hints = 0;
       }},
      {"stored skins follow skin 0", R"({"UnlockedSkins":[0,3]})",
       [](GameData& d) { d.UnlockedSkins = {0, 0, 3}; }},
      {"skin 0 added when missing", R"({"UnlockedSkins":[3]})",
       [](GameData& d) { d.UnlockedSkins = {0, 3}; }},
      {"skins keep their order", R"({"UnlockedSkins":[0,4,2]})",
       [](GameData& d) { d.UnlockedSkins = {0, 0, 4, 2}; }},
      {"derived keys are ignored", R"({"SessionExists":true,"IsOldUser":true,"ScoreDiff":99})",
       [](GameData&) {}},
      {"unknown keys are ignored", R"({"Gems":5,"Coins":1})", [](GameData& d) { d.Coins = 1; }},
      {"session with hints", R"({"Session":{"level":33,"hints":[4,1]}})",
       [](GameData& d) {
         d.CreateNewSession(33);
         d.Session->hints = {4, 1};
       }},
      {"session without hints", R"({"Session":{"level":2}})",
       [](GameData& d) { d.CreateNewSession(2); }},
      {"a pack's session names its list", R"({"Session":{"level":5,"hints":[1],"list":"ca"}})",
       [](GameData& d) {
         d.CreateNewSession(5, "ca");
         d.Session->hints = {1};
       }},
      {"a win's unpaid reward", R"({"PendingReward":{"coins":25,"score":5}})",
       [](GameData& d) { d.PendingReward = vx::LevelReward{25, 5}; }},
      {"null session", R"({"Session":null})", [](GameData&) {}},
      {"64-bit values", R"({"lastRewardTime":9223372036854775807,"SavedUsers":[{"score":-5}]})",
       [](GameData& d) {
         d.lastRewardTime = 9223372036854775807LL;
         d.SavedUsers = {{-5, 0, std::nullopt, std::nullopt}};
       }},
      {"maps and lists", R"({"OwnedPacks":["a"],"FlagPackRewardClaimed":{"a":true},)"
                         R"("FlagPackLevels":{"a":3,"b":1},"UserName":"Ana"})",
       [](GameData& d) {
         d.OwnedPacks = {"a"};
         d.FlagPackRewardClaimed = {{"a", true}};
         d.FlagPackLevels = {{"a", 3}, {"b", 1}};
         d.UserName = "Ana";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::LogCapture log;
    GameData read;
    std::string error;
    ASSERT_TRUE(DataManager::Parse(c.text, read, &error)) << error;
    GameData expected;
    c.expect(expected);
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(log.Unexpected({}).empty()) << log.Unexpected({})[0];
  }
}

TEST_F(DataManagerTest, WrongTypedKeysKeepTheirDefaultAndTheRestIsUsed) {
  struct Case {
    const char* key;
    const char* json;
    std::function<void(GameData&)> expect;  // what survives of the key, if anything
  };
  const Case cases[] = {
      {"Hints", R"("x")", [](GameData&) {}},
      {"Coins", "4294967296", [](GameData&) {}},
      {"Score", "1.5", [](GameData&) {}},
      {"lastRewardTime", "18446744073709551615", [](GameData&) {}},
      {"UnlockedSkins", "5", [](GameData&) {}},
      {"UnlockedSkins", R"([2,"x",4])", [](GameData& d) { d.UnlockedSkins = {0, 2, 4}; }},
      {"OwnedPacks", R"({"a":1})", [](GameData&) {}},
      {"FlagPackLevels", "[1]", [](GameData&) {}},
      {"FlagPackRewardClaimed", R"({"a":1,"b":true})",
       [](GameData& d) { d.FlagPackRewardClaimed = {{"b", true}}; }},
      {"Session", "3", [](GameData&) {}},
      {"Session", R"({"hints":[1]})", [](GameData&) {}},
      {"Session", R"({"level":4,"hints":"x"})", [](GameData& d) { d.CreateNewSession(4); }},
      {"SavedUsers", R"([{"score":"x"},{"score":7,"rank":2},3])",
       [](GameData& d) { d.SavedUsers = {{7, 2, std::nullopt, std::nullopt}}; }},
      {"UserName", "12", [](GameData&) {}},
      {"Session", R"({"level":4,"list":7})", [](GameData&) {}},
      {"PendingReward", "[25]", [](GameData&) {}},
      // Counters out of their range are no better than a wrong type.
      {"Hints", "-1", [](GameData&) {}},
      {"Coins", "-1", [](GameData&) {}},
      {"Score", "-5", [](GameData&) {}},
      {"OldScore", "-5", [](GameData&) {}},
      {"CurrentFlagScore", "-1", [](GameData&) {}},
      {"MultiplayerSessions", "-1", [](GameData&) {}},
      {"lastRewardTime", "-1", [](GameData&) {}},
      {"Session", R"({"level":0,"hints":[1]})", [](GameData&) {}},
      {"Session", R"({"level":3,"hints":[1,-2]})",
       [](GameData& d) {
         d.CreateNewSession(3);
         d.Session->hints = {1};
       }},
      {"UnlockedSkins", "[2,-1]", [](GameData& d) { d.UnlockedSkins = {0, 2}; }},
      {"FlagPackLevels", R"({"a":0,"b":2,"c":2147483647})", [](GameData& d) { d.FlagPackLevels = {{"b", 2}}; }},
      {"PendingReward", R"({"coins":-25})", [](GameData&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ": " + c.json);
    vx::LogCapture log;
    GameData read;
    const std::string text =
        std::string(R"({"Coins":77,")") + c.key + "\":" + c.json + R"(,"SelectedSkin":2})";
    ASSERT_TRUE(DataManager::Parse(text, read, nullptr));
    GameData expected;
    expected.Coins = std::string(c.key) == "Coins" ? 0 : 77;
    expected.SelectedSkin = 2;
    c.expect(expected);
    EXPECT_EQ(read, expected);
    auto warnings = log.Unexpected({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(std::string("\"") + c.key + "\""), std::string::npos) << warnings[0];
  }
}

TEST_F(DataManagerTest, AWrongTypedKeyComesFromTheBackupAndTheDamagedFileIsKept) {
  struct Case {
    const char* key;
    const char* bad;
    bool withBackup;
    std::function<void(GameData&)> expect;  // on top of the main file's good keys
  };
  const Case cases[] = {
      {"Coins", R"("lots")", true, [](GameData& d) { d.Coins = 2500; }},
      {"Coins", "4294967296", true, [](GameData& d) { d.Coins = 2500; }},
      {"Coins", "-1", true, [](GameData& d) { d.Coins = 2500; }},
      {"Coins", R"("lots")", false, [](GameData&) {}},
      {"UnlockedSkins", R"("3")", true, [](GameData& d) { d.UnlockedSkins = {0, 0, 3, 5}; }},
      {"UnlockedSkins", R"([3,"x",7])", true, [](GameData& d) { d.UnlockedSkins = {0, 0, 3, 5, 7}; }},
      {"OwnedPacks", R"(["usa",4])", true, [](GameData& d) { d.OwnedPacks = {"europe", "usa"}; }},
      {"Session", "5", true, [](GameData& d) { d.CreateNewSession(12); }},
      {"SavedUsers", R"("x")", true, [](GameData& d) { d.SavedUsers = {{7, 2, std::nullopt, std::nullopt}}; }},
      {"FlagPackLevels", R"({"usa":"x","ca":2})", true,
       [](GameData& d) { d.FlagPackLevels = {{"europe", 4}, {"ca", 2}}; }},
  };
  const std::string backup =
      R"({"Hints":1,"Coins":2500,"UnlockedSkins":[0,3,5],"OwnedPacks":["europe"],"Session":{"level":12},)"
      R"("SavedUsers":[{"score":7,"rank":2}],"FlagPackLevels":{"europe":4},"Score":10})";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ": " + c.bad + (c.withBackup ? "" : " without backup"));
    fs::remove_all(SaveFile().parent_path());
    const std::string damaged = std::string(R"({"Hints":5,")") + c.key + "\":" + c.bad + R"(,"Score":40})";
    WriteRaw(SaveFile(), damaged);
    if (c.withBackup) WriteRaw(vx::BackupPath(SaveFile()), backup);

    GameData loaded = DataManager::Load();
    GameData expected;
    expected.Hints = 5;
    expected.Score = 40;
    c.expect(expected);
    EXPECT_EQ(loaded, expected);

    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), damaged) << "the damaged bytes are kept";
    if (c.withBackup) {
      EXPECT_EQ(ReadAll(vx::BackupPath(SaveFile())), backup) << "the good backup stays";
    }
    GameData written;
    std::vector<std::string> bad;
    ASSERT_TRUE(DataManager::Parse(ReadAll(SaveFile()), written, nullptr, &bad));
    EXPECT_TRUE(bad.empty()) << "the file is written back repaired";
    // The next save keeps what was taken from the backup, in the file and in the new backup.
    ASSERT_TRUE(DataManager::Save(loaded));
    GameData again;
    ASSERT_TRUE(DataManager::Parse(ReadAll(vx::BackupPath(SaveFile())), again, nullptr));
    again.UnlockedSkins.erase(again.UnlockedSkins.begin());
    EXPECT_EQ(again, loaded);
  }
}

TEST_F(DataManagerTest, AByteOrderMarkIsDroppedByWritingTheFileBack) {
  ASSERT_TRUE(DataManager::Save(FullRecord()));
  const std::string clean = ReadAll(SaveFile());
  WriteRaw(SaveFile(), "\xEF\xBB\xBF" + clean);
  GameData expected = FullRecord();
  expected.UnlockedSkins = {0, 0, 3};
  EXPECT_EQ(DataManager::Load(), expected);
  EXPECT_EQ(ReadAll(SaveFile()), DataManager::Serialize(expected)) << "written back without the mark";
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(DataManagerTest, UnreadableFileIsMovedAsideThenBackupThenNewRecord) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"truncated", std::string(kNewRecord).substr(0, 60), "truncated"},
      {"not JSON", "Hints=3", "not valid JSON"},
      {"array root", "[3,null]", "the root is not an object"},
      {"string root", R"("Hints")", "the root is not an object"},
      {"deep nesting", "{\"Hints\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than 32"},
      {"10 MB", "{\"UserName\":\"" + std::string(10 << 20, 'a') + "\"}", "too large"},
  };
  const std::string backup = R"({"Coins":41,"UnlockedSkins":[0,2]})";
  for (bool withBackup : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : ""));
      fs::remove_all(SaveFile().parent_path());
      WriteRaw(SaveFile(), c.text);
      if (withBackup) WriteRaw(vx::BackupPath(SaveFile()), backup);

      vx::LogCapture log;
      GameData loaded = DataManager::Load();

      auto errors = log.Unexpected({"restored", "starting with a new record"});
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("[DataManager] cannot read " + SaveFile().string()),
                std::string::npos)
          << errors[0];
      EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
      auto aside = MovedAside();
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_NE(errors[0].find(aside[0].filename().string()), std::string::npos);
      EXPECT_EQ(ReadAll(aside[0]), c.text.substr(0, vx::AsideMaxBytes))
          << "the unreadable bytes are kept, of a huge file its head";

      GameData expected;
      if (withBackup) {
        expected.Coins = 41;
        expected.UnlockedSkins = {0, 0, 2};
        EXPECT_EQ(ReadAll(SaveFile()), backup) << "the backup is put back in place";
      } else {
        EXPECT_TRUE(log.Contains("starting with a new record"));
        EXPECT_EQ(ReadAll(SaveFile()), kNewRecord);
      }
      EXPECT_EQ(loaded, expected);
    }
  }
}

TEST_F(DataManagerTest, MissingFileWithBackupUsesTheBackup) {
  WriteRaw(vx::BackupPath(SaveFile()), R"({"Coins":5})");
  vx::LogCapture log;
  EXPECT_EQ(DataManager::Load().Coins, 5);
  EXPECT_TRUE(log.Contains("restored"));
  EXPECT_EQ(ReadAll(SaveFile()), R"({"Coins":5})");
}

TEST_F(DataManagerTest, UnreadableBackupIsMovedAsideToo) {
  WriteRaw(SaveFile(), "garbage");
  WriteRaw(vx::BackupPath(SaveFile()), "[");
  vx::LogCapture log;
  EXPECT_EQ(DataManager::Load(), GameData{});
  EXPECT_EQ(log.Count("cannot read"), 2);
  EXPECT_EQ(MovedAside().size(), 1u);
  EXPECT_EQ(ReadAll(SaveFile()), kNewRecord);
  bool backupAside = false;
  for (const auto& e : fs::directory_iterator(SaveFile().parent_path()))
    backupAside |= e.path().filename().string().rfind("flag.json.bak.corrupt-", 0) == 0;
  EXPECT_TRUE(backupAside);
}

TEST_F(DataManagerTest, SaveOfTheBoundRecordLogsFolderAndTextAndKeepsTheBackup) {
  context_.SetData(GameData{});
  GameData& data = *context_.LoadedData();
  data.Coins = 1;
  DataManager::Save();
  data.Coins = 2;
  vx::LogCapture log;
  DataManager::Save();

  EXPECT_TRUE(log.Contains("saving to " + SaveFile().parent_path().string()));
  EXPECT_TRUE(log.Contains(DataManager::Serialize(data)));
  EXPECT_EQ(DataManager::Load().Coins, 2);
  GameData backup;
  ASSERT_TRUE(DataManager::Parse(ReadAll(vx::BackupPath(SaveFile())), backup, nullptr));
  EXPECT_EQ(backup.Coins, 1);
}

TEST_F(DataManagerTest, SaveThatCannotBeWrittenKeepsThePreviousFileAndTheGameGoesOn) {
  GameData data;
  data.Coins = 10;
  ASSERT_TRUE(DataManager::Save(data));
  const std::string before = ReadAll(SaveFile());

  // A file size limit makes the write fail as a full disk would.
  data.SavedUsers.assign(2000, {1, 1, "someone", "someone"});
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 8192;
  ::setrlimit(RLIMIT_FSIZE, &small);
  vx::LogCapture log;
  bool saved = DataManager::Save(data);
  ::setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_FALSE(saved);
  EXPECT_EQ(log.Unexpected({}).size(), 1u);
  EXPECT_TRUE(log.Contains("cannot save " + SaveFile().string()));
  EXPECT_EQ(ReadAll(SaveFile()), before);
  EXPECT_EQ(DataManager::Load().Coins, 10);
  data.SavedUsers.clear();
  data.Coins = 11;
  EXPECT_TRUE(DataManager::Save(data)) << "the next save works again";
}

TEST_F(DataManagerTest, AnEntryInTheSaveFolderPlaceIsMovedAsideAndTheSaveWorks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& data)> make;
    // What the entry set aside must still be.
    std::function<void(const fs::path& aside)> check;
  };
  const Case cases[] = {
      {"regular file", [](const fs::path& d) { WriteRaw(d, "a file where the folder should be"); },
       [](const fs::path& a) { EXPECT_EQ(ReadAll(a), "a file where the folder should be"); }},
      {"FIFO", [](const fs::path& d) { ASSERT_EQ(::mkfifo(d.c_str(), 0644), 0); },
       [](const fs::path& a) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(a))) << "renamed, never opened"; }},
      {"link to a device", [](const fs::path& d) { fs::create_symlink("/dev/null", d); },
       [](const fs::path& a) { EXPECT_EQ(fs::read_symlink(a), "/dev/null"); }},
      {"link to nothing", [](const fs::path& d) { fs::create_symlink("missing", d); },
       [](const fs::path& a) { EXPECT_EQ(fs::read_symlink(a), "missing"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = folder_ / "data";
    c.make(data);
    vx::LogCapture log;
    GameData record;
    record.Coins = 40;
    ASSERT_TRUE(DataManager::Save(record));
    EXPECT_EQ(DataManager::Load().Coins, 40);
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().rfind("data.corrupt-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    c.check(aside[0]);
    const auto errors = log.Unexpected({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("was not a folder; moved it to " + aside[0].filename().string()), std::string::npos)
        << errors[0];
    fs::remove_all(data);
    fs::remove(aside[0]);
  }

  // A link to a folder is a folder.
  fs::create_directories(folder_ / "elsewhere");
  fs::create_directory_symlink(folder_ / "elsewhere", folder_ / "data");
  ASSERT_TRUE(DataManager::Save(GameData{}));
  EXPECT_TRUE(fs::is_regular_file(folder_ / "elsewhere" / "flag.json"));
}

TEST_F(DataManagerTest, SaveIntoAnUnusableFolderFailsWithOneError) {
  DataManager::SetDataFolder("/proc/self/vx");
  vx::LogCapture log;
  EXPECT_FALSE(DataManager::Save(GameData{}));
  auto errors = log.Unexpected({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot create folder"), std::string::npos) << errors[0];
}
