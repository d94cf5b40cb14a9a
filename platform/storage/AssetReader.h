#pragma once
// The one way content shipped with the game is opened: every picture, font, sound and data file
// is read through an SDL_RWops from here. A path that names a file on disk is opened without
// blocking and must be a regular file; a path that cannot be opened on disk for any reason
// (missing, not permitted, a file in a folder's place) is handed to SDL_RWFromFile, which on
// Android finds the assets packed inside the application package (on the desktop it fails as
// the disk did). Sizes are bounded before anything is read. Nothing here throws:
// failures come back as an empty result with the reason in `error` (when given).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_RWops;

namespace vx {

struct RWopsCloser {
  void operator()(SDL_RWops* source) const;
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsCloser>;

class AssetReader {
 public:
  /// Opens `path` for reading when it is a regular file (or a packed asset) of at most
  /// `maxBytes` bytes. The stream reads from the start; SDL's *_RW entry points take it with
  /// `release()` and their "free source" flag set.
  static RWopsPtr Open(const std::filesystem::path& path, std::size_t maxBytes, std::string* error);

  /// The rest of `source`, refused when it is longer than `maxBytes` (also when the stream gave
  /// no size or a wrong one). Leaves `source` open.
  static std::optional<std::string> ReadAll(SDL_RWops& source, std::size_t maxBytes,
                                            std::string* error);

  /// Open followed by ReadAll.
  static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error);

  /// Whether Open would find something to read at `path` (without a size limit).
  static bool IsFile(const std::filesystem::path& path);

  /// Opens a packed asset by name; SDL_RWFromFile unless replaced (tests stand in a package).
  using PackedOpener = std::function<SDL_RWops*(const std::filesystem::path&)>;
  /// An empty opener puts SDL's back.
  static void SetPackedOpener(PackedOpener opener);
};

}  // namespace vx
