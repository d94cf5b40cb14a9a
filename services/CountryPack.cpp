#include "services/CountryPack.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"

#include <cmath>
#include <limits>

namespace vx {

int* CountryPack::Field(std::string_view name) {
  int* members[] = {&coin_us_pack, &coin_ca_pack, &coin_de_pack, &coin_fr_pack, &coin_it_pack,
                    &coin_ch_pack, &coin_ar_pack, &coin_br_pack, &coin_my_pack};
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (Fields[i] == name) return members[i];
  }
  return nullptr;
}

int CountryPack::Value(std::string_view json, std::string_view countryKey) {
  std::string error;
  auto doc = ParseBounded(json, 64u << 10, 8, &error);
  if (!doc || !doc->is_object()) {
    Log::Error("Error parsing country_pack: {}", error.empty() ? "not a JSON object" : error);
    return 0;
  }
  CountryPack pack;
  for (std::string_view field : Fields) {
    auto it = doc->find(std::string(field));
    if (it == doc->end() || it->is_null()) continue;
    std::optional<int> value = JsonInt32(*it);
    if (!value && it->is_number_float()) {
      // Whole numbers written with a fraction ("2000.0") are still prices.
      const double d = it->get<double>();
      if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() && d == std::trunc(d)) {
        value = static_cast<int>(d);
      }
    }
    if (!value) {
      if (field == countryKey) {
        Log::Error("Error parsing country_pack: '{}' is not a 32-bit integer", field);
        return 0;
      }
      continue;
    }
    *pack.Field(field) = *value;
  }
  int* member = pack.Field(countryKey);
  if (!member) {
    Log::Warning("Key '{}' not found in CountryPack.", countryKey);
    return 0;
  }
  return *member;
}

}  // namespace vx
