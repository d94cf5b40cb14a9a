#pragma once
// The shape of the "cross_promotion" remote value: whether the promotion runs, after how many
// starts, and the promoted games with their video creatives.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct Creatives {
  std::string file;  ///< cloud file-store address with a "token=" parameter
  std::string url;   ///< opened when the player taps the promotion
};

struct Games {
  std::string bundle;
  std::string name;
  std::vector<Creatives> creatives;
};

struct VideoInfo {
  bool active = false;
  int interval = 0;
  std::vector<Games> games;

  /// Reads the JSON text. Empty text is "no promotion" without a word; text that is not a JSON
  /// object logs a warning and is also no promotion. Members of the wrong type keep their
  /// defaults, with a warning.
  static std::optional<VideoInfo> Parse(std::string_view text);
};

}  // namespace vx
