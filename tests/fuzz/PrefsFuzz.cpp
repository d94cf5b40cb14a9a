// Preferences file text: a text that reads as a store writes back to a text that reads the same.
#include "platform/storage/Prefs.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = vx::fuzz::Text(data, size);
  vx::Prefs::Close();
  std::string error;
  if (!vx::Prefs::ReadText(text, &error)) return 0;
  const std::string written = vx::Prefs::Text();
  vx::Prefs::Close();
  if (!vx::Prefs::ReadText(written, &error) || vx::Prefs::Text() != written) vx::fuzz::Broken();
  return 0;
}
