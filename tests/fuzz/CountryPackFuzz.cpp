// The "country_pack" remote value: every key, known or not, reads as a price or 0.
#include "services/CountryPack.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = vx::fuzz::Text(data, size);
  for (std::string_view key : vx::CountryPack::Fields) vx::CountryPack::Value(text, key);
  vx::CountryPack::Value(text, "coin_xx_pack");
  return 0;
}
