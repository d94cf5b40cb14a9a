// Remote values, as the values file and as the body of the HTTP answer (both go through the same
// reader): every value a text yields reads as each type without failing.
#include "platform/sdk/ConfigValue.h"
#include "platform/sdk/RemoteValues.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = vx::fuzz::Text(data, size);
  std::string error;
  auto values = vx::RemoteValues::Parse(text, &error);
  if (!values) return 0;
  for (const auto& [key, value] : *values) {
    const vx::ConfigValue remote(key, value, vx::ConfigSource::Remote, "7");
    remote.BooleanValue();
    remote.DoubleValue();
    remote.LongValue();
    const vx::ConfigValue bare(key, value, vx::ConfigSource::Static);
    bare.LongValue();
  }
  return 0;
}
