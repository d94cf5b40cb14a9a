#include "services/ConnectionManager.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

#include <utility>

namespace vx {

void ConnectionManager::Awake() {
  Singleton::Awake();
  if (!IsRegisteredInstance()) return;
  probeUrl_ = Settings::Instance().GetString("connectivity.probe_url");
  if (!probeUrl_.empty() && !Application::IsWebAddress(probeUrl_)) {
    Log::Warning("[ConnectionManager] the probe address is not an http(s) address; checks will fail");
  }
  // Before the first frame, so that no check answer can be overwritten by it.
  GameContext::Current().connected = Application::internetReachability() != NetworkReachability::NotReachable;
  if (!GameContext::Current().connected) ScheduleRetry();
}

void ConnectionManager::CheckConnection() {
  Log::Info("Check conn");
  ++inFlight_;
  if (probeUrl_.empty()) {
    if (!announcedUngated_) {
      Log::Info("[ConnectionManager] No probe address set: this deployment does not gate on connectivity");
      announcedUngated_ = true;
    }
    StartRoutine(AnswerNextFrame());
    return;
  }
  HttpRequest request;
  request.method = HttpMethod::Head;
  request.url = probeUrl_;
  // A probe behind a redirect still proves the network is there.
  request.followRedirects = true;
  // No time limit of its own: a request that never completes holds its check open.
  HttpClient::Instance().Send(std::move(request), this, [this](const HttpResponse& response) {
    if (!response.ok()) Log::Debug("[ConnectionManager] probe failed: {}", response.error);
    OnChecked(response.ok());
  });
}

Routine ConnectionManager::AnswerNextFrame() {
  co_await NextFrame();
  OnChecked(true);
}

void ConnectionManager::OnChecked(bool success) {
  --inFlight_;
  if (success) {
    Log::Info("IsConnected");
    // Online: the chain ends here, even when this answer came from a screen's own check.
    if (retryRoutine_ != 0) StopRoutine(std::exchange(retryRoutine_, 0));
    // A copy: a listener may replace or clear onPinged while it runs.
    if (auto pinged = onPinged) pinged(true);
    if (!GameContext::Current().connected) onConnectionChange(true);
    GameContext::Current().connected = true;
    return;
  }
  Log::Info("Failed");
  if (GameContext::Current().connected) onConnectionChange(false);
  if (auto pinged = onPinged) pinged(false);
  GameContext::Current().connected = false;
  ScheduleRetry();
}

void ConnectionManager::ScheduleRetry() {
  // One chain of retries: every screen that checks while offline joins the one already waiting.
  if (retryRoutine_ != 0) return;
  retryRoutine_ = StartRoutine(RetryAfterInterval());
}

Routine ConnectionManager::RetryAfterInterval() {
  co_await WaitSeconds(pingInterval);
  retryRoutine_ = 0;
  CheckConnection();
}

}  // namespace vx
