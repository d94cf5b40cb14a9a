#include "platform/sdk/LocalCloudFileStore.h"

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/AtomicFile.h"

namespace vx {

namespace {
constexpr std::size_t kMaxFileBytes = 256u << 20;

bool IsHttp(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}
}  // namespace

void LocalCloudFileStore::GetFile(const std::string& address, const std::filesystem::path& localPath,
                                  std::function<void(const DownloadState&)> progress,
                                  std::function<void(const DownloadResult&)> done) {
  if (!IsHttp(address)) {
    SdkTimer::After(latency_, [this, address, localPath, progress = std::move(progress), done = std::move(done)] {
      CopyFromFolder(address, localPath, progress, done);
    }, life_.Weak());
    return;
  }
  HttpRequest request;
  request.url = address;
  request.followRedirects = true;  // file hosts answer through their CDN
  request.connectTimeout = std::chrono::milliseconds(15000);
  request.maxBodyBytes = kMaxFileBytes;
  request.saveTo = localPath;
  if (progress) {
    request.progress = [progress](std::int64_t received, std::int64_t total) { progress({received, total}); };
  }
  HttpClient::Instance().Send(
      std::move(request),
      [done = std::move(done)](const HttpResponse& r) {
        DownloadResult result;
        result.faulted = !r.ok();
        result.cancelled = r.error == "cancelled";
        result.error = r.error;
        if (done) done(result);
      },
      life_.Token());
}

void LocalCloudFileStore::CopyFromFolder(const std::string& address, const std::filesystem::path& localPath,
                                         const std::function<void(const DownloadState&)>& progress,
                                         const std::function<void(const DownloadResult&)>& done) {
  // "gs://bucket/a/b.mp4" -> <folder>/a/b.mp4
  std::string path = address;
  if (auto scheme = path.find("://"); scheme != std::string::npos) {
    const auto slash = path.find('/', scheme + 3);
    path = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  }
  DownloadResult result;
  std::string error;
  const bool escapes = path.empty() || path.find("..") != std::string::npos;
  std::optional<std::string> bytes;
  if (!folder_.empty() && !escapes) bytes = ReadFileBounded(folder_ / path, kMaxFileBytes, &error);
  if (!bytes) {
    result.faulted = true;
    result.error = "object not found: " + address;
  } else {
    const auto size = static_cast<std::int64_t>(bytes->size());
    if (progress) progress({size, size});
    if (!WriteFileDurable(localPath, *bytes, false)) {
      result.faulted = true;
      result.error = "cannot write " + localPath.string();
    }
  }
  if (done) done(result);
}

}  // namespace vx
