#pragma once
// Web requests off the main thread. Each request runs on a worker thread of its own with its own
// libcurl handle; the answer is posted through the Dispatcher, so callbacks always run on the main
// thread at the start of a later frame. A request whose owner was destroyed in the meantime is
// answered to nobody.
#include "platform/core/Handle.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

enum class HttpMethod { Get, Head };

/// How a request ended, in the terms the game distinguishes.
enum class HttpResult {
  Success,          ///< a response with a 2xx status
  ConnectionError,  ///< no response: refused, unresolved, timed out, cancelled
  ProtocolError,    ///< a response with a status outside 2xx
  DataProcessingError,  ///< the body could not be taken (too large)
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  /// Whole-request limit; zero means no limit of its own.
  std::chrono::milliseconds timeout{0};
  /// Limit for establishing the connection; zero keeps libcurl's default.
  std::chrono::milliseconds connectTimeout{0};
  /// Ends the request when nothing has arrived for this long, counted from the start: no body
  /// byte and no complete header line. Zero means no limit. A trickle of body bytes is not a
  /// stall: bound it with `timeout`.
  std::chrono::milliseconds stallTimeout{0};
  /// Setting it ends the request early; it then answers as cancelled.
  std::shared_ptr<std::atomic<bool>> cancel;
  bool followRedirects = false;
  std::vector<std::string> headers;  ///< "Name: value"
  /// Bodies beyond this end the request with DataProcessingError.
  std::size_t maxBodyBytes = 8u << 20;
  /// When set, a successful body is written to this file instead of HttpResponse::body: through
  /// a fresh temporary beside it (".<name>.tmp-<pid>-<n>", as durable saves name theirs), flushed
  /// and renamed over it only once the whole body has arrived. Any other ending removes the
  /// temporary, so `saveTo` never holds part of a body.
  std::filesystem::path saveTo;
  /// Called on the main thread with bytes received so far and the expected total (0 when the
  /// server did not say), at most a few times a second.
  std::function<void(std::int64_t received, std::int64_t total)> progress;
  /// The same reports, made on the request's worker thread as they happen (it must touch no game
  /// state: a log line or an atomic at most).
  std::function<void(std::int64_t received, std::int64_t total)> workerProgress;
};

struct HttpResponse {
  HttpResult result = HttpResult::ConnectionError;
  long status = 0;    ///< 0 when no response arrived
  std::string body;   ///< empty for HEAD
  std::string error;  ///< empty on success
  bool cancelled = false;  ///< ended by the request's cancel flag or CancelAll
  bool ok() const { return result == HttpResult::Success; }
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  /// The process-wide client; initialises libcurl once.
  static HttpClient& Instance();

  /// Starts `request` on a worker; `done` runs on the main thread unless the owner's liveness
  /// token (from vx::Object::Life()) has died by then. A null owner means "always answer".
  void Send(HttpRequest request, Callback done, std::shared_ptr<LifeToken> owner = nullptr);
  /// Same, owned by an engine object.
  void Send(HttpRequest request, const Object* owner, Callback done) {
    Send(std::move(request), std::move(done), owner ? owner->Life() : nullptr);
  }

  /// Requests still running on a worker (answers waiting in the Dispatcher are not counted).
  std::size_t InFlight() const;
  /// Aborts every running request (they answer ConnectionError) and joins the workers.
  void CancelAll();

  ~HttpClient();

 private:
  HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  struct State;
  std::shared_ptr<State> state_;
};

/// The text form of a result, for log lines.
const char* ToString(HttpResult result);

}  // namespace vx
