// HttpClient in a browser: each request is one of the browser's own (emscripten's fetch, over
// XMLHttpRequest), started at once and answered from the browser's event loop; the answer is
// posted through the Dispatcher as on the desktop, so callbacks still run on the main thread at
// the start of a later frame. What a browser decides for itself: redirects are always followed
// (`followRedirects` cannot turn that off), connecting has no limit of its own (`timeout` and the
// stall rule still hold), and the page's origin rules apply.
#ifdef __EMSCRIPTEN__
#include "platform/net/HttpClient.h"

#include "platform/core/Dispatcher.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <set>
#include <string_view>

namespace vx {

namespace {
/// How often a running request looks at its cancel flag, stall limit and progress reports.
constexpr double kWatchMs = 100;
}  // namespace

namespace {

struct Call;
/// The requests under way, each owned by itself until it ends.
struct Calls {
  std::set<Call*> running;
};

struct Call {
  std::shared_ptr<Calls> state;
  HttpRequest request;
  HttpClient::Callback done;
  std::weak_ptr<LifeToken> owner;
  bool hasOwner = false;
  emscripten_fetch_t* fetch = nullptr;
  std::vector<std::string> headerStore;
  std::vector<const char*> headers;
  double started = 0;
  double lastByte = 0;
  std::int64_t received = 0;
  std::int64_t total = 0;
  std::int64_t reported = -1;
  long watch = 0;
  bool ended = false;

  bool OwnerAlive() const {
    if (!hasOwner) return true;
    auto life = owner.lock();
    return life && life->alive;
  }

  void Report() {
    if (received == reported) return;
    reported = received;
    if (request.workerProgress) request.workerProgress(received, total);
    if (!request.progress) return;
    Dispatcher::Instance().Post([fn = request.progress, r = received, t = total, w = owner, h = hasOwner] {
      if (h) {
        auto life = w.lock();
        if (!life || !life->alive) return;
      }
      fn(r, t);
    });
  }

  /// Ends the call with `response`: the browser's request is closed, the answer posted.
  void Finish(HttpResponse response) {
    if (ended) return;
    ended = true;
    if (watch) emscripten_clear_timeout(watch);
    if (fetch) emscripten_fetch_close(fetch);  // aborts one still running; no callback follows
    fetch = nullptr;
    Report();
    state->running.erase(this);
    Dispatcher::Instance().Post([response = std::move(response), done = std::move(done), w = owner, h = hasOwner] {
      if (h) {
        auto life = w.lock();
        if (!life || !life->alive) return;
      }
      if (done) done(response);
    });
    delete this;
  }

  void Fail(HttpResult result, std::string error, long status = 0, bool cancelled = false) {
    HttpResponse res;
    res.result = result;
    res.status = status;
    res.error = std::move(error);
    res.cancelled = cancelled;
    Finish(std::move(res));
  }
};

void OnSuccess(emscripten_fetch_t* fetch) {
  auto* call = static_cast<Call*>(fetch->userData);
  HttpResponse res;
  res.status = fetch->status;
  const auto bytes = static_cast<std::size_t>(fetch->numBytes);
  call->received = static_cast<std::int64_t>(bytes);
  if (bytes > call->request.maxBodyBytes) {
    call->Fail(HttpResult::DataProcessingError, "the body is larger than the limit", fetch->status);
    return;
  }
  if (res.status < 200 || res.status > 299) {
    call->Fail(HttpResult::ProtocolError, "HTTP status " + std::to_string(res.status), res.status);
    return;
  }
  res.result = HttpResult::Success;
  std::string_view body(fetch->data ? fetch->data : "", fetch->data ? bytes : 0);
  if (call->request.method == HttpMethod::Head) body = {};
  if (!call->request.saveTo.empty()) {
    // The same rule as on the desktop: the file appears whole, through a temporary, or not at all.
    if (!WriteFileDurable(call->request.saveTo, body, false)) {
      call->Fail(HttpResult::DataProcessingError, "cannot write " + call->request.saveTo.string(), res.status);
      return;
    }
  } else {
    res.body.assign(body);
  }
  call->Finish(std::move(res));
}

void OnError(emscripten_fetch_t* fetch) {
  auto* call = static_cast<Call*>(fetch->userData);
  // Status 0: no response at all (refused, offline, blocked by the browser's origin rules).
  if (fetch->status == 0) {
    call->Fail(HttpResult::ConnectionError, fetch->statusText[0] ? fetch->statusText : "no response");
  } else {
    call->Fail(HttpResult::ProtocolError, "HTTP status " + std::to_string(fetch->status), fetch->status);
  }
}

void OnProgress(emscripten_fetch_t* fetch) {
  auto* call = static_cast<Call*>(fetch->userData);
  const auto now = emscripten_get_now();
  const auto received = static_cast<std::int64_t>(fetch->dataOffset + fetch->numBytes);
  if (received > call->received) call->lastByte = now;
  call->received = received;
  call->total = static_cast<std::int64_t>(fetch->totalBytes);
  if (static_cast<std::uint64_t>(std::max(call->received, call->total)) > call->request.maxBodyBytes) {
    call->Fail(HttpResult::DataProcessingError, "the body is larger than the limit");
  }
}

void OnReadyState(emscripten_fetch_t* fetch) {
  // Headers arrived: the stall rule counts them as something having come.
  if (fetch->readyState >= 2) static_cast<Call*>(fetch->userData)->lastByte = emscripten_get_now();
}

void Watch(void* data) {
  auto* call = static_cast<Call*>(data);
  call->watch = 0;
  const double now = emscripten_get_now();
  const auto& req = call->request;
  if (req.cancel && req.cancel->load()) {
    call->Fail(HttpResult::ConnectionError, "cancelled", 0, true);
    return;
  }
  if (req.stallTimeout.count() > 0 && now - call->lastByte >= static_cast<double>(req.stallTimeout.count())) {
    call->Fail(HttpResult::ConnectionError, "nothing arrived for " + std::to_string(req.stallTimeout.count()) + " ms");
    return;
  }
  call->Report();
  call->watch = emscripten_set_timeout(Watch, kWatchMs, call);
}

}  // namespace

struct HttpClient::State {
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : state_(std::make_shared<State>()) { Dispatcher::Instance(); }

HttpClient::~HttpClient() { CancelAll(); }

void HttpClient::Send(HttpRequest request, Callback done, std::shared_ptr<LifeToken> owner) {
  auto* call = new Call;
  call->state = state_->calls;
  call->request = std::move(request);
  call->done = std::move(done);
  call->owner = owner;
  call->hasOwner = owner != nullptr;
  call->started = call->lastByte = emscripten_get_now();
  state_->calls->running.insert(call);

  const auto& req = call->request;
  if (req.url.rfind("http://", 0) != 0 && req.url.rfind("https://", 0) != 0) {
    call->Fail(HttpResult::ConnectionError, "not a web address");
    return;
  }
  for (const std::string& h : req.headers) {
    const auto colon = h.find(':');
    if (colon == std::string::npos) continue;
    std::string value = h.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    call->headerStore.push_back(h.substr(0, colon));
    call->headerStore.push_back(std::move(value));
  }
  for (const auto& s : call->headerStore) call->headers.push_back(s.c_str());
  call->headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, req.method == HttpMethod::Head ? "HEAD" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.userData = call;
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  attr.onreadystatechange = OnReadyState;
  attr.requestHeaders = call->headers.data();
  attr.timeoutMSecs = req.timeout.count() > 0 ? static_cast<unsigned>(req.timeout.count()) : 0;
  call->fetch = emscripten_fetch(&attr, req.url.c_str());
  if (!call->fetch) {
    call->Fail(HttpResult::ConnectionError, "the browser refused the request");
    return;
  }
  call->watch = emscripten_set_timeout(Watch, kWatchMs, call);
}

std::size_t HttpClient::InFlight() const { return state_->calls->running.size(); }

void HttpClient::CancelAll() {
  // Each call takes itself out of the set as it ends.
  while (!state_->calls->running.empty()) {
    (*state_->calls->running.begin())->Fail(HttpResult::ConnectionError, "cancelled", 0, true);
  }
}

}  // namespace vx
#endif  // __EMSCRIPTEN__
