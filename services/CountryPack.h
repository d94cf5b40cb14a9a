#pragma once
// The "country_pack" remote value: the coin price of each flag pack, by the pack's coin id.
#include <array>
#include <string>
#include <string_view>

namespace vx {

struct CountryPack {
  int coin_us_pack = 0;
  int coin_ca_pack = 0;
  int coin_de_pack = 0;
  int coin_fr_pack = 0;
  int coin_it_pack = 0;
  int coin_ch_pack = 0;
  int coin_ar_pack = 0;
  int coin_br_pack = 0;
  int coin_my_pack = 0;

  /// The member names, in member order.
  static constexpr std::array<std::string_view, 9> Fields = {
      "coin_us_pack", "coin_ca_pack", "coin_de_pack", "coin_fr_pack", "coin_it_pack",
      "coin_ch_pack", "coin_ar_pack", "coin_br_pack", "coin_my_pack"};
  /// The member named `name`, or null when there is none.
  int* Field(std::string_view name);

  /// The member `countryKey` of the JSON text `json` (members that are missing read 0), or 0 with
  /// an error line when the text cannot be read and a warning when there is no such member.
  static int Value(std::string_view json, std::string_view countryKey);
};

}  // namespace vx
