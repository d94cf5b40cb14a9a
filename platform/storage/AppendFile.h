#pragma once
// A text file that only grows by whole records (log lines, event lines) and is bounded in size:
// when a record would take the file past its limit, the file is rotated (name -> name.1 -> ...
// name.<keep>, the oldest dropped). A record that cannot be written in full is cut back off, so
// a full disk never leaves half a line for the next one to join; a record torn by a killed
// process is ended with a line break when the file is opened again. Opening never blocks: a FIFO
// or a device in the file's place is refused. Not thread-safe; callers serialise.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vx {

class AppendFile {
 public:
  static constexpr std::size_t DefaultMaxBytes = std::size_t{1} << 20;
  static constexpr int DefaultKeep = 3;

  /// `maxBytes` bounds each file; `keep` older files are kept beside the current one.
  explicit AppendFile(std::filesystem::path path, std::size_t maxBytes = DefaultMaxBytes,
                      int keep = DefaultKeep);
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  /// Appends `record` whole; false (with the reason in `error` when given) when it could not be
  /// written, the file then holding exactly what it held before.
  bool Append(std::string_view record, std::string* error = nullptr);
  const std::filesystem::path& path() const { return path_; }

  /// The name of the `n`th older file (name.n).
  static std::filesystem::path Rotated(const std::filesystem::path& path, int n);
  /// Opens `path` for appending (creating it) without blocking; -1 with the reason in `error`
  /// when it cannot be opened or is not a regular file.
  static int OpenForAppend(const std::filesystem::path& path, std::string* error);

 private:
  bool Open(std::string* error);
  void Rotate();

  std::filesystem::path path_;
  std::size_t maxBytes_;
  int keep_;
  int fd_ = -1;
};

}  // namespace vx
