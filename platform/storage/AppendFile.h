#pragma once
// A text file that only grows by whole records (log lines, event lines) and is bounded in size:
// when a record would take the file past its limit, the file is rotated (name -> name.1 -> ...
// name.<keep>, the oldest dropped). A record that cannot be written in full is cut back off, so
// a full disk never leaves half a line for the next one to join; a record torn by a killed
// process is ended with a line break when the file is opened again. Opening never blocks: a FIFO
// or a device in the file's place is refused, and so is a symbolic link, which is never followed.
// The disk's last free space is left to the saves: while it is under ReserveBytes, records are
// dropped, and they are written again once it is back to ResumeBytes. Not thread-safe; callers
// serialise.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

class AppendFile {
 public:
  static constexpr std::size_t DefaultMaxBytes = std::size_t{1} << 20;
  static constexpr int DefaultKeep = 3;
  /// Free space left to the saves: no record is written while the disk has less.
  static constexpr std::uint64_t ReserveBytes = std::uint64_t{4} << 20;
  /// Free space at which a paused file takes records again.
  static constexpr std::uint64_t ResumeBytes = std::uint64_t{5} << 20;

  /// A change between writing and pausing for the disk's reserve.
  struct Pause {
    bool paused = false;            ///< true when records stop, false when they resume
    std::uint64_t freeBytes = 0;    ///< free space on the disk at the change
    std::size_t dropped = 0;        ///< records dropped while paused (when resuming)
  };

  /// `maxBytes` bounds each file; `keep` older files are kept beside the current one.
  explicit AppendFile(std::filesystem::path path, std::size_t maxBytes = DefaultMaxBytes,
                      int keep = DefaultKeep);
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  /// Appends `record` whole; false (with the reason in `error` when given) when it could not be
  /// written, the file then holding exactly what it held before. False too, with nothing
  /// written, while the file is paused for the disk's reserve.
  bool Append(std::string_view record, std::string* error = nullptr);
  const std::filesystem::path& path() const { return path_; }
  /// Opens the file now (creating it, ending a torn record) whatever the disk's free space;
  /// false with the reason in `error` when it cannot be used. Append opens it when needed.
  bool Open(std::string* error);
  /// Whether records are being dropped for the disk's reserve.
  bool paused() const { return paused_; }
  /// Called at each pause and resume; a line it returns is written to the file there and then
  /// (a few bytes of the reserve), an empty one writes nothing.
  void OnPause(std::function<std::string(const Pause&)> notice) { notice_ = std::move(notice); }

  /// The name of the `n`th older file (name.n).
  static std::filesystem::path Rotated(const std::filesystem::path& path, int n);
  /// Opens `path` for appending (creating it) without blocking; -1 with the reason in `error`
  /// when it cannot be opened or is not a regular file.
  static int OpenForAppend(const std::filesystem::path& path, std::string* error);

 private:
  void Rotate();
  /// Whether the disk leaves room for `bytes` more; pauses and resumes the file.
  bool HasRoom(std::size_t bytes);
  bool Write(std::string_view record, std::string* error);

  std::filesystem::path path_;
  std::size_t maxBytes_;
  int keep_;
  int fd_ = -1;
  bool paused_ = false;
  std::size_t dropped_ = 0;
  std::function<std::string(const Pause&)> notice_;
};

}  // namespace vx
