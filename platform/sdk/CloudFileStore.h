#pragma once
// The cloud file store of the remote-configuration service: downloads a stored file into the
// app's data folder, with progress reports and a completion that is faulted or cancelled. The
// completion always runs on the main thread, in a later frame than the call; progress reports of
// a web download are made on its worker thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace vx {

struct DownloadState {
  std::int64_t bytesTransferred = 0;
  std::int64_t totalByteCount = 0;  ///< 0 when unknown
};

struct DownloadResult {
  bool faulted = false;    ///< refused or failed; `error` says why
  bool cancelled = false;  ///< ended by DownloadTask::Cancel (not faulted)
  std::string error;
};

/// A download under way. Copies share it; cancelling after the end does nothing.
class DownloadTask {
 public:
  DownloadTask() : cancel_(std::make_shared<std::atomic<bool>>(false)) {}
  void Cancel() const { cancel_->store(true); }
  bool cancelRequested() const { return cancel_->load(); }
  const std::shared_ptr<std::atomic<bool>>& flag() const { return cancel_; }

 private:
  std::shared_ptr<std::atomic<bool>> cancel_;
};

class CloudFileStore {
 public:
  virtual ~CloudFileStore() = default;
  static CloudFileStore* Current();
  static void SetCurrent(CloudFileStore* store);

  /// True for a name a store writes: letters, digits, '_' and '-' (at most 128), then ".mp4".
  static bool IsPlainFileName(const std::string& name);

  /// Downloads the file at `address` (an http(s) address, or a store address "gs://bucket/path"
  /// without its query) to `localPath`, which must be a plain name ("[A-Za-z0-9_-]+.mp4") directly
  /// in the data folder. `localPath` is replaced only by a complete download; `done` runs once.
  /// `progress` must touch no game state (it may run on a worker thread): a log line at most.
  virtual DownloadTask GetFile(const std::string& address, const std::filesystem::path& localPath,
                               std::function<void(const DownloadState&)> progress,
                               std::function<void(const DownloadResult&)> done) = 0;
};

}  // namespace vx
