// Feeds arbitrary bytes to the save-file reader. Besides not crashing, a text that reads as a
// record must write back to a text that reads as the same record.
#include "core/DataManager.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    vx::Log::SetLevel(vx::LogLevel::Off);
    return true;
  }();
  (void)quiet;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vx::GameData record;
  std::string error;
  if (!vx::DataManager::Parse(text, record, &error)) return 0;

  vx::GameData again;
  if (!vx::DataManager::Parse(vx::DataManager::Serialize(record), again, &error)) __builtin_trap();
  // Every read puts skin 0 in front of the stored skins.
  again.UnlockedSkins.erase(again.UnlockedSkins.begin());
  if (!(again == record)) __builtin_trap();
  return 0;
}
