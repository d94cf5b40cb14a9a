// Deployment settings: any text reads or is refused, and every lookup of a read text answers.
// The first line of the input is taken as a dotted path to look up.
#include "platform/app/Settings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = vx::fuzz::Text(data, size);
  const auto newline = input.find('\n');
  const std::string_view path = newline == std::string_view::npos ? std::string_view{} : input.substr(0, newline);
  const std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);
  vx::Settings settings;
  std::string error;
  if (!settings.Parse(text, &error)) return 0;
  for (std::string_view p : {path, std::string_view("ads.fill_rate"), std::string_view("app.store_url")}) {
    settings.Find(p);
    settings.GetString(p, "x");
    settings.GetNumber(p, 1);
    settings.GetBool(p, true);
  }
  return 0;
}
