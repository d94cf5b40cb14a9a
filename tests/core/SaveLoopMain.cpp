// Saves forever, each time one more than before, until it is killed. <folder>/attempt holds two
// 64-bit numbers: the value about to be saved (written before each save, so the killer knows the
// largest value that can be on disk) and the value this run started from. Mode "save" counts the
// save file's Coins, mode "prefs" a preference.
#include "core/DataManager.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[1];
  const std::filesystem::path folder = argv[2];
  vx::Log::SetLevel(vx::LogLevel::Off);

  int attempt = ::open((folder / "attempt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (attempt < 0) return 3;
  auto put = [&](std::int64_t value, off_t slot) {
    if (::pwrite(attempt, &value, sizeof value, slot * 8) != sizeof value) std::_Exit(4);
  };
  auto announce = [&](std::int64_t value) { put(value, 0); };

  if (mode == "save") {
    vx::DataManager::SetDataFolder(folder);
    vx::GameData data = vx::DataManager::Load();
    put(data.Coins, 1);
    // A realistic size: the cached leaderboard rows are most of a real file.
    data.SavedUsers.assign(30, {123456, 7, "player-id-0123456789", "Some Player Name"});
    for (;;) {
      ++data.Coins;
      announce(data.Coins);
      vx::DataManager::Save(data);
    }
  }
  if (mode == "prefs") {
    vx::Prefs::Open(folder / "prefs.json");
    vx::Prefs::SetString("Payload", std::string(2000, 'p'));
    int counter = vx::Prefs::GetInt("Counter", 0);
    put(counter, 1);
    for (;;) {
      ++counter;
      announce(counter);
      vx::Prefs::SetInt("Counter", counter);
    }
  }
  return 2;
}
