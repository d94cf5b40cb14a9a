#pragma once
// The cloud file store of the remote-configuration service: downloads a stored file to a local
// path, with progress reports and a completion that is faulted or cancelled, all on the main
// thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vx {

struct DownloadState {
  std::int64_t bytesTransferred = 0;
  std::int64_t totalByteCount = 0;  ///< 0 when unknown
};

struct DownloadResult {
  bool faulted = false;
  bool cancelled = false;
  std::string error;
};

class CloudFileStore {
 public:
  virtual ~CloudFileStore() = default;
  static CloudFileStore* Current();
  static void SetCurrent(CloudFileStore* store);

  /// Downloads the file at `address` (without its query) to `localPath`, replacing it only when
  /// the download completes.
  virtual void GetFile(const std::string& address, const std::filesystem::path& localPath,
                       std::function<void(const DownloadState&)> progress,
                       std::function<void(const DownloadResult&)> done) = 0;
};

}  // namespace vx
