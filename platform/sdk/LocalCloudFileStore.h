#pragma once
// Our cloud file store. Web addresses are downloaded as they stand; a store address
// "gs://bucket/object" is downloaded from the bucket's web address (setting
// "sdk.cloud_store.base_url") + the object's path, or, without one, copied from a local folder
// that stands in for the bucket ("sdk.cloud_store.folder") after a simulated latency. Whatever
// the address, a download lands only under a plain name directly in the data folder, is bounded
// in size and time, and ends with one log line.
#include "platform/sdk/CloudFileStore.h"
#include "platform/sdk/SdkTimer.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <map>

namespace vx {

class Settings;

struct CloudFileStoreOptions {
  /// The bucket's web address; "gs://b/promo/a.mp4" is fetched from base + "promo/a.mp4".
  std::string baseUrl;
  /// Without a base URL: the folder that stands in for the bucket.
  std::filesystem::path folder;
  /// Simulated latency of the folder, in unscaled seconds.
  double latency = 0.5;
  /// Where downloads may land; empty: the app's persistent data folder at the time of the call.
  std::filesystem::path dataFolder;
  std::size_t maxBytes = 32u << 20;
  /// No byte for this long ends a web download.
  std::chrono::milliseconds stallTimeout{15000};
  /// A web download that has not ended after this long is given up (a trickle is not a stall).
  std::chrono::milliseconds timeout{600000};
  std::chrono::milliseconds connectTimeout{15000};

  /// The "sdk.cloud_store" block of the settings.
  static CloudFileStoreOptions FromSettings(const Settings& settings);
};

class LocalCloudFileStore final : public CloudFileStore {
 public:
  explicit LocalCloudFileStore(CloudFileStoreOptions options = {}) : options_(std::move(options)) {}
  LocalCloudFileStore(std::filesystem::path folder, double latency);
  /// Cancels what is still under way: nothing is written for a store that is gone.
  ~LocalCloudFileStore() override;

  DownloadTask GetFile(const std::string& address, const std::filesystem::path& localPath,
                       std::function<void(const DownloadState&)> progress,
                       std::function<void(const DownloadResult&)> done) override;

  /// The object path of a store address ("gs://bucket/a/b.mp4" -> "a/b.mp4"), or nothing with the
  /// reason when the address is malformed or names anything but a plain path inside the bucket.
  static std::optional<std::string> ObjectPath(const std::string& address, std::string* reason);
  /// `object` with every byte outside the unreserved set and '/' percent-encoded.
  static std::string EncodePath(const std::string& object);

 private:
  std::optional<std::filesystem::path> CheckTarget(const std::filesystem::path& localPath,
                                                   std::string* reason) const;
  void Download(const std::string& url, const std::string& address, const std::filesystem::path& target,
                const DownloadTask& task, std::function<void(const DownloadState&)> progress,
                std::function<void(const DownloadResult&)> done);
  void CopyFromFolder(const std::string& object, const std::string& address,
                      const std::filesystem::path& target, const DownloadTask& task,
                      const std::function<void(const DownloadState&)>& progress,
                      const std::function<void(const DownloadResult&)>& done);
  /// Logs the one line of an ending and hands the result to `done`.
  void Finish(const std::string& address, const std::filesystem::path& target, DownloadResult result,
              std::int64_t bytes, const std::function<void(const DownloadResult&)>& done);
  void Refuse(const std::string& address, const std::string& reason,
              std::function<void(const DownloadResult&)> done);

  CloudFileStoreOptions options_;
  std::map<std::filesystem::path, DownloadTask> inFlight_;
  SdkLife life_;
};

}  // namespace vx
