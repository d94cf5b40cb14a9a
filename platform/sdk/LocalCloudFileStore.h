#pragma once
// Our cloud file store: http(s) addresses are downloaded with libcurl; store addresses
// ("gs://bucket/path") are served from a local folder that stands in for the bucket (setting
// "sdk.cloud_store.folder"), after a simulated latency.
#include "platform/sdk/CloudFileStore.h"
#include "platform/sdk/SdkTimer.h"

namespace vx {

class LocalCloudFileStore final : public CloudFileStore {
 public:
  explicit LocalCloudFileStore(std::filesystem::path folder = {}, double latency = 0.5)
      : folder_(std::move(folder)), latency_(latency) {}

  void GetFile(const std::string& address, const std::filesystem::path& localPath,
               std::function<void(const DownloadState&)> progress,
               std::function<void(const DownloadResult&)> done) override;

 private:
  void CopyFromFolder(const std::string& address, const std::filesystem::path& localPath,
                      const std::function<void(const DownloadState&)>& progress,
                      const std::function<void(const DownloadResult&)>& done);

  std::filesystem::path folder_;
  double latency_;
  SdkLife life_;
};

}  // namespace vx
