#pragma once
// The cross-promotion videos kept in the data folder. A creative whose video does not play is
// remembered by its address, so that it is not fetched again while the remote values name it;
// once newer remote values no longer name a creative, its video (and any copy of it set aside)
// is removed and its failure forgotten.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct VideoInfo;

class CrossPromotionFiles {
 public:
  /// Failures remembered at most; the oldest go first.
  static constexpr std::size_t MaxRemembered = 64;

  /// FNV-1a (64 bits) of a creative's address: the same in every run and build.
  static std::uint64_t AddressHash(std::string_view address);
  /// The video of the creative at `address` did not play.
  static void RememberUnplayable(std::string_view address);
  static bool IsUnplayable(std::string_view address);
  /// Keeps what `info` still names: failures of other creatives are forgotten, and their videos
  /// in `folder` (with their set-aside copies) removed.
  static void Prune(const VideoInfo& info, const std::filesystem::path& folder);

 private:
  static std::vector<std::uint64_t> Remembered();
  static void Store(const std::vector<std::uint64_t>& hashes);
};

}  // namespace vx
