// Feeds arbitrary bytes to the save-file reader. Besides not crashing, a text that reads as a
// record must write back to a text that reads as the same record.
#include "core/DataManager.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = vx::fuzz::Text(data, size);
  vx::GameData record;
  std::string error;
  if (!vx::DataManager::Parse(text, record, &error)) return 0;

  vx::GameData again;
  if (!vx::DataManager::Parse(vx::DataManager::Serialize(record), again, &error)) vx::fuzz::Broken();
  // Every read puts skin 0 in front of the stored skins.
  again.UnlockedSkins.erase(again.UnlockedSkins.begin());
  if (!(again == record)) vx::fuzz::Broken();
  return 0;
}
