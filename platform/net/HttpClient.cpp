#include "platform/net/HttpClient.h"

// A browser build answers through the browser's own requests instead (BrowserHttpClient.cpp).
#ifndef __EMSCRIPTEN__

#include "platform/core/Dispatcher.h"
#include "platform/log/Log.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <list>
#include <mutex>
#include <thread>

namespace vx {

struct HttpClient::State {
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
  };
  mutable std::mutex mutex;
  std::list<Worker> workers;
  std::atomic<bool> cancel{false};
  std::atomic<std::size_t> running{0};

  void ReapFinished() {
    std::list<Worker> done;
    {
      std::lock_guard lock(mutex);
      for (auto it = workers.begin(); it != workers.end();) {
        auto next = std::next(it);
        if (it->finished->load()) done.splice(done.end(), workers, it);
        it = next;
      }
    }
    for (auto& w : done) w.thread.join();
  }
};

namespace {

struct Transfer {
  std::string body;
  std::FILE* file = nullptr;
  std::size_t received = 0;
  std::size_t limit = 0;
  bool overflow = false;
  std::size_t headerBytes = 0;
  bool headerOverflow = false;
  bool fileError = false;
  // Progress reports, posted to the main thread at most every 100 ms.
  const HttpRequest* request = nullptr;
  std::weak_ptr<LifeToken> owner;
  bool hasOwner = false;
  std::chrono::steady_clock::time_point lastReport{};
  // When the last byte of any kind arrived (the stall rule).
  std::chrono::steady_clock::time_point lastByte = std::chrono::steady_clock::now();
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  t->lastByte = std::chrono::steady_clock::now();
  if (t->received + n > t->limit) {
    t->overflow = true;
    return 0;  // makes libcurl stop with a write error
  }
  t->received += n;
  if (t->file) {
    if (std::fwrite(data, 1, n, t->file) != n) {
      t->fileError = true;
      return 0;
    }
  } else {
    t->body.append(data, n);
  }
  return n;
}

// Headers are held by libcurl until the body starts; a server that sends them without end must
// not be able to make the client hold them all.
constexpr std::size_t kMaxHeaderBytes = 64u << 10;

std::size_t CountHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  (void)data;
  const std::size_t n = size * count;
  t->lastByte = std::chrono::steady_clock::now();
  t->headerBytes += n;
  if (t->headerBytes > kMaxHeaderBytes) {
    t->headerOverflow = true;
    return 0;
  }
  return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  const auto clock = std::chrono::steady_clock::now();
  const bool finished = total > 0 && now >= total;
  if (now <= 0 || (!finished && clock - t->lastReport < std::chrono::milliseconds(100))) return 0;
  if (finished && t->lastReport == std::chrono::steady_clock::time_point::max()) return 0;  // said once
  t->lastReport = finished ? std::chrono::steady_clock::time_point::max() : clock;
  if (t->request->workerProgress) t->request->workerProgress(now, total);
  if (!t->request->progress) return 0;
  Dispatcher::Instance().Post([fn = t->request->progress, owner = t->owner, hasOwner = t->hasOwner,
                               received = static_cast<std::int64_t>(now), expected = static_cast<std::int64_t>(total)] {
    if (hasOwner) {
      auto life = owner.lock();
      if (!life || !life->alive) return;
    }
    fn(received, expected);
  });
  return 0;
}

std::string DurationText(std::chrono::milliseconds d) {
  if (d.count() % 1000 == 0) return std::to_string(d.count() / 1000) + " s";
  return std::to_string(d.count()) + " ms";
}

// A fresh temporary beside `target`, named as durable saves name theirs so that one sweep removes
// what a killed process left. O_EXCL: never opened through a link planted under that name.
std::FILE* OpenTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++) + "-dl");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      if (std::FILE* f = ::fdopen(fd, "wb")) return f;
      ::close(fd);
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return nullptr;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// Makes a rename inside the folder of `file` survive a power cut.
void SyncFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Runs one request to its end with a private multi handle, so that a cancel is noticed within
// one poll interval even while the peer is silent.
HttpResponse Perform(const HttpRequest& req, const std::atomic<bool>& cancel, std::weak_ptr<LifeToken> owner,
                     bool hasOwner) {
  HttpResponse res;
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!easy || !multi) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    res.error = "cannot create a request handle";
    return res;
  }
  Transfer transfer;
  transfer.limit = req.maxBodyBytes;
  transfer.request = &req;
  transfer.owner = std::move(owner);
  transfer.hasOwner = hasOwner;
  std::filesystem::path partial;
  if (!req.saveTo.empty()) {
    std::error_code ec;
    if (req.saveTo.has_parent_path()) std::filesystem::create_directories(req.saveTo.parent_path(), ec);
    transfer.file = OpenTemporary(req.saveTo, partial);
    if (!transfer.file) {
      curl_easy_cleanup(easy);
      curl_multi_cleanup(multi);
      res.result = HttpResult::DataProcessingError;
      res.error = "cannot write " + req.saveTo.string();
      return res;
    }
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  for (const auto& h : req.headers) headers = curl_slist_append(headers, h.c_str());

  curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, req.followRedirects ? 1L : 0L);
  if (req.followRedirects) {
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  }
  if (req.method == HttpMethod::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  if (req.timeout.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeout.count()));
  if (req.connectTimeout.count() > 0) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.connectTimeout.count()));
  }
  // The loopback never goes through a proxy from the environment.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CountHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  // A body announced larger than the limit is refused before any of it is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Vexaloo/" VEXALOO_VERSION);
  if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (req.progress || req.workerProgress) {
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  }
  curl_multi_add_handle(multi, easy);

  CURLcode code = CURLE_OK;
  bool done = false;
  bool cancelled = false;
  bool stalled = false;
  while (!done) {
    int runningHandles = 0;
    const CURLMcode mc = curl_multi_perform(multi, &runningHandles);
    if (mc != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      std::snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_multi_strerror(mc));
      break;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE) {
        code = msg->data.result;
        done = true;
      }
    }
    if (done) break;
    if (cancel.load() || (req.cancel && req.cancel->load())) {
      cancelled = true;
      break;
    }
    if (req.stallTimeout.count() > 0 && std::chrono::steady_clock::now() - transfer.lastByte > req.stallTimeout) {
      stalled = true;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 50, nullptr);
  }

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Connected: the refusal of an unsupported scheme happens before any connection.
  char* peer = nullptr;
  const bool connected = curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &peer) == CURLE_OK && peer && *peer;
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  curl_slist_free_all(headers);
  if (transfer.file) {
    const bool keep = !cancelled && !stalled && !transfer.overflow && !transfer.fileError && code == CURLE_OK &&
                      status >= 200 && status < 300;
    // Flushed before the rename: a power cut must not leave the full name over a short file.
    bool written = std::fflush(transfer.file) == 0;
    if (keep) written = written && ::fsync(::fileno(transfer.file)) == 0;
    written = std::fclose(transfer.file) == 0 && written;
    transfer.fileError = transfer.fileError || !written;
    std::error_code ec;
    if (keep && written) {
      std::filesystem::rename(partial, req.saveTo, ec);
      transfer.fileError = static_cast<bool>(ec);
      if (!ec) SyncFolder(req.saveTo);
    }
    if (!keep || !written || ec) std::filesystem::remove(partial, ec);
  }

  if (cancelled) {
    res.error = "cancelled";
    res.cancelled = true;
    return res;
  }
  if (stalled) {
    res.status = status;
    res.error = "stalled: no data for " + DurationText(req.stallTimeout);
    return res;
  }
  if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    res.result = HttpResult::DataProcessingError;
    res.status = status;
    res.error = "response body larger than " + std::to_string(req.maxBodyBytes) + " bytes";
    return res;
  }
  if (transfer.fileError) {
    res.result = HttpResult::DataProcessingError;
    res.status = status;
    res.error = "cannot write " + req.saveTo.string();
    return res;
  }
  if (code != CURLE_OK) {
    res.status = status;
    const std::string reason = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    if (transfer.headerOverflow) {
      res.error = "response headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else if (code == CURLE_OUT_OF_MEMORY && status != 0 && transfer.received == 0) {
      // libcurl refuses a single header line beyond its own limit with this code.
      res.error = "response headers larger than libcurl takes (" + reason + ")";
    } else if (code == CURLE_WEIRD_SERVER_REPLY || (code == CURLE_UNSUPPORTED_PROTOCOL && connected)) {
      res.error = "not an HTTP answer (" + reason + ")";
    } else {
      res.error = reason;
    }
    return res;
  }
  res.status = status;
  res.body = std::move(transfer.body);
  if (status >= 200 && status < 300) {
    res.result = HttpResult::Success;
  } else {
    res.result = HttpResult::ProtocolError;
    res.error = "HTTP " + std::to_string(status);
  }
  return res;
}

}  // namespace

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : state_(std::make_shared<State>()) {
  // The dispatcher must outlive the client: workers post into it until they are joined.
  Dispatcher::Instance();
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
  CancelAll();
  curl_global_cleanup();
}

void HttpClient::Send(HttpRequest request, Callback done, std::shared_ptr<LifeToken> owner) {
  state_->ReapFinished();
  std::weak_ptr<LifeToken> weakOwner = owner;
  const bool hasOwner = owner != nullptr;
  std::lock_guard lock(state_->mutex);
  auto& worker = state_->workers.emplace_back();
  auto finished = worker.finished;
  auto* state = state_.get();
  state->running++;
  worker.thread = std::thread([state, finished, request = std::move(request), done = std::move(done),
                               weakOwner, hasOwner]() mutable {
    HttpResponse response = Perform(request, state->cancel, weakOwner, hasOwner);
    Dispatcher::Instance().Post([response = std::move(response), done = std::move(done), weakOwner,
                                 hasOwner]() {
      if (hasOwner) {
        auto life = weakOwner.lock();
        if (!life || !life->alive) return;
      }
      if (done) done(response);
    });
    state->running--;
    finished->store(true);
  });
}

std::size_t HttpClient::InFlight() const { return state_->running.load(); }

void HttpClient::CancelAll() {
  state_->cancel = true;
  std::list<State::Worker> all;
  {
    std::lock_guard lock(state_->mutex);
    all.swap(state_->workers);
  }
  for (auto& w : all) {
    if (w.thread.joinable()) w.thread.join();
  }
  state_->cancel = false;
}

#else
namespace vx {
#endif  // __EMSCRIPTEN__

const char* ToString(HttpResult result) {
  switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

}  // namespace vx
