#include "platform/sdk/LocalCloudFileStore.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxAddressChars = 2048;

bool IsHttp(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

std::chrono::milliseconds Millis(const Settings& s, std::string_view path, std::chrono::milliseconds fallback) {
  const double v = s.GetNumber(path, static_cast<double>(fallback.count()));
  if (!std::isfinite(v) || v < 0 || v > 86400e3) return fallback;
  return std::chrono::milliseconds(static_cast<long long>(v));
}

// The folder itself when it exists, its lexical normal form otherwise; symlinks resolved.
fs::path Resolved(const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

bool IsInside(const fs::path& child, const fs::path& folder) {
  const auto c = Resolved(child), f = Resolved(folder);
  auto [fi, ci] = std::mismatch(f.begin(), f.end(), c.begin(), c.end());
  // A trailing separator of the folder shows as one empty element.
  return (fi == f.end() || (std::next(fi) == f.end() && fi->empty())) && ci != c.end();
}

}  // namespace

CloudFileStoreOptions CloudFileStoreOptions::FromSettings(const Settings& s) {
  CloudFileStoreOptions o;
  o.baseUrl = s.GetString("sdk.cloud_store.base_url");
  o.folder = s.GetString("sdk.cloud_store.folder");
  // A relative folder is one of the deployment settings folder ("demo" for config/demo).
  if (o.folder.is_relative() && !o.folder.empty()) o.folder = fs::path(VEXALOO_CONFIG_DIR) / o.folder;
  o.latency = std::clamp(s.GetNumber("sdk.cloud_store.latency_ms", 500), 0.0, 60e3) / 1000.0;
  const double cap = s.GetNumber("sdk.cloud_store.max_bytes", static_cast<double>(o.maxBytes));
  if (std::isfinite(cap) && cap >= 1 && cap <= static_cast<double>(o.maxBytes)) o.maxBytes = static_cast<std::size_t>(cap);
  o.stallTimeout = Millis(s, "sdk.cloud_store.stall_timeout_ms", o.stallTimeout);
  o.timeout = Millis(s, "sdk.cloud_store.timeout_ms", o.timeout);
  return o;
}

LocalCloudFileStore::LocalCloudFileStore(fs::path folder, double latency) {
  options_.folder = std::move(folder);
  options_.latency = latency;
}

LocalCloudFileStore::~LocalCloudFileStore() {
  for (const auto& [target, task] : inFlight_) task.Cancel();
}

std::optional<std::string> LocalCloudFileStore::ObjectPath(const std::string& address, std::string* reason) {
  auto fail = [&](const char* why) -> std::optional<std::string> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  constexpr std::string_view scheme = "gs://";
  if (address.size() > kMaxAddressChars) return fail("address too long");
  if (address.compare(0, scheme.size(), scheme) != 0) return fail("not a web or file-store address");
  const std::string rest = address.substr(scheme.size());
  const auto slash = rest.find('/');
  if (slash == std::string::npos || slash == 0) return fail("no bucket and object in the address");
  const std::string bucket = rest.substr(0, slash);
  const bool bucketOk = std::all_of(bucket.begin(), bucket.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
  if (!bucketOk || bucket == "." || bucket == "..") return fail("bad bucket name");
  const std::string object = rest.substr(slash + 1);
  if (object.empty()) return fail("no object in the address");
  std::size_t start = 0;
  while (true) {
    const auto end = std::min(object.find('/', start), object.size());
    const std::string_view segment(object.data() + start, end - start);
    // An empty segment ("gs://b//etc") would make the rest an absolute path.
    if (segment.empty()) return fail("empty path segment");
    if (segment == "." || segment == "..") return fail("relative path segment");
    for (char c : segment) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7f || c == '\\' || c == '?' || c == '#') return fail("forbidden character in the path");
    }
    if (end == object.size()) break;
    start = end + 1;
  }
  return object;
}

std::string LocalCloudFileStore::EncodePath(const std::string& object) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : object) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(hex[u >> 4]);
      out.push_back(hex[u & 15]);
    }
  }
  return out;
}

std::optional<fs::path> LocalCloudFileStore::CheckTarget(const fs::path& localPath, std::string* reason) const {
  const fs::path data = options_.dataFolder.empty() ? Application::persistentDataPath() : options_.dataFolder;
  if (data.empty()) {
    *reason = "no data folder";
    return std::nullopt;
  }
  const std::string name = localPath.filename().string();
  if (!IsPlainFileName(name)) {
    *reason = "file name \"" + localPath.filename().string() + "\" is not a plain name ending in .mp4";
    return std::nullopt;
  }
  // Directly in the data folder, wherever links point: the name is joined to the folder we
  // resolved, never to the folder the caller wrote.
  if (!localPath.is_absolute() || Resolved(localPath.parent_path()) != Resolved(data)) {
    *reason = localPath.string() + " is not directly in the data folder";
    return std::nullopt;
  }
  return Resolved(data) / name;
}

void LocalCloudFileStore::Refuse(const std::string& address, const std::string& reason,
                                 std::function<void(const DownloadResult&)> done) {
  Log::Warning("[CloudStore] download of {} refused: {}", address, reason);
  DownloadResult result;
  result.faulted = true;
  result.error = reason;
  // Never inside the call that asked.
  SdkTimer::After(0, [done = std::move(done), result] {
    if (done) done(result);
  }, life_.Weak());
}

DownloadTask LocalCloudFileStore::GetFile(const std::string& address, const fs::path& localPath,
                                          std::function<void(const DownloadState&)> progress,
                                          std::function<void(const DownloadResult&)> done) {
  DownloadTask task;
  std::string reason;
  const auto target = CheckTarget(localPath, &reason);
  if (!target) {
    Refuse(address, reason, std::move(done));
    return task;
  }
  if (inFlight_.count(*target)) {
    Refuse(address, "already downloading to " + target->filename().string(), std::move(done));
    return task;
  }
  std::string url;
  std::optional<std::string> object;
  if (address.size() > kMaxAddressChars) {
    reason = "address too long";
  } else if (IsHttp(address)) {
    url = address;
  } else if ((object = ObjectPath(address, &reason))) {
    if (IsHttp(options_.baseUrl)) {
      url = options_.baseUrl + (options_.baseUrl.back() == '/' ? "" : "/") + EncodePath(*object);
    } else if (options_.folder.empty()) {
      object.reset();
      reason = "no file store configured";
    }
  }
  if (url.empty() && !object) {
    Refuse(address, reason, std::move(done));
    return task;
  }
  // What a killed earlier download left beside the file.
  RemoveStaleTemporaries(*target);
  inFlight_.emplace(*target, task);
  if (!url.empty()) {
    Download(url, address, *target, task, std::move(progress), std::move(done));
  } else {
    SdkTimer::After(options_.latency, [this, object = *object, address, target = *target, task,
                                       progress = std::move(progress), done = std::move(done)] {
      CopyFromFolder(object, address, target, task, progress, done);
    }, life_.Weak());
  }
  return task;
}

void LocalCloudFileStore::Download(const std::string& url, const std::string& address, const fs::path& target,
                                   const DownloadTask& task, std::function<void(const DownloadState&)> progress,
                                   std::function<void(const DownloadResult&)> done) {
  HttpRequest request;
  request.url = url;
  request.followRedirects = true;  // file hosts answer through their CDN
  request.connectTimeout = options_.connectTimeout;
  request.stallTimeout = options_.stallTimeout;
  request.timeout = options_.timeout;
  request.maxBodyBytes = options_.maxBytes;
  request.saveTo = target;
  request.cancel = task.flag();
  if (progress) {
    request.workerProgress = [progress = std::move(progress)](std::int64_t received, std::int64_t total) {
      progress({received, total});
    };
  }
  HttpClient::Instance().Send(
      std::move(request),
      [this, address, target, done = std::move(done)](const HttpResponse& r) {
        DownloadResult result;
        result.cancelled = r.cancelled;
        result.faulted = !r.ok() && !r.cancelled;
        result.error = r.error;
        std::error_code ec;
        const auto size = r.ok() ? static_cast<std::int64_t>(fs::file_size(target, ec)) : 0;
        Finish(address, target, std::move(result), ec ? 0 : size, done);
      },
      life_.Token());
}

void LocalCloudFileStore::CopyFromFolder(const std::string& object, const std::string& address,
                                         const fs::path& target, const DownloadTask& task,
                                         const std::function<void(const DownloadState&)>& progress,
                                         const std::function<void(const DownloadResult&)>& done) {
  DownloadResult result;
  std::int64_t size = 0;
  const fs::path source = options_.folder / object;
  std::string error;
  std::optional<std::string> bytes;
  if (task.cancelRequested()) {
    result.cancelled = true;
    result.error = "cancelled";
  } else if (!IsInside(source, options_.folder)) {
    // A link inside the bucket folder that points out of it.
    result.faulted = true;
    result.error = "object outside the bucket";
  } else if (!(bytes = ReadFileBounded(source, options_.maxBytes, &error))) {
    result.faulted = true;
    result.error = "object not found (" + error + ")";
  } else {
    size = static_cast<std::int64_t>(bytes->size());
    if (progress) progress({size, size});
    if (!WriteFileDurable(target, *bytes, false)) {
      result.faulted = true;
      result.error = "cannot write " + target.filename().string();
    }
  }
  Finish(address, target, std::move(result), size, done);
}

void LocalCloudFileStore::Finish(const std::string& address, const fs::path& target, DownloadResult result,
                                 std::int64_t bytes, const std::function<void(const DownloadResult&)>& done) {
  inFlight_.erase(target);
  if (result.cancelled) {
    Log::Info("[CloudStore] download of {} cancelled", address);
  } else if (result.faulted) {
    Log::Warning("[CloudStore] download of {} failed: {}", address, result.error);
  } else {
    Log::Info("[CloudStore] {} saved as {} ({} bytes)", address, target.filename().string(), bytes);
  }
  if (done) done(result);
}

}  // namespace vx
