#pragma once
// Decides whether the game is online by asking a well-known web page for its headers, and tells
// screens about it. A failed check is retried every pingInterval seconds (game time) until one
// succeeds, by one chain of retries however many screens ask meanwhile; a success is not followed
// by further checks until someone asks again.
//
// The no-connection dialog hangs off two seams: `onPinged` (one listener, the screen that shows
// the dialog: true -> dialog's OnConnected, false -> show it) and `onConnectionChange` (any number
// of listeners, told only when the state flips).
//
// The probe address is the setting "connectivity.probe_url". An empty address means the deployment
// does not gate on connectivity: every check succeeds without a request.
#include "core/GameContext.h"
#include "core/Singleton.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace vx {

class ConnectionManager : public Singleton<ConnectionManager> {
 public:
  /// Seconds before a retry after a failed check.
  float pingInterval = 5.0f;
  /// Told true when a check succeeds after the game was offline, false when one fails after it
  /// was online.
  Event<bool> onConnectionChange;
  /// Told the result of every check; one listener, replaced by assignment, cleared with nullptr.
  std::function<void(bool)> onPinged;

  void Awake() override;

  /// Starts one check; the answer comes on a later frame.
  void CheckConnection();
  /// The result of the last check (at start: whether the device reports any reachability).
  static bool IsConnected() { return GameContext::Current().connected; }

  /// The probe address in use; empty when the deployment does not gate on connectivity.
  const std::string& probeUrl() const { return probeUrl_; }
  void SetProbeUrl(std::string url) { probeUrl_ = std::move(url); }
  /// Checks whose answer has not arrived yet.
  int checksInFlight() const { return inFlight_; }
  /// A retry is waiting out its interval.
  bool retryPending() const { return retryRoutine_ != 0; }

 private:
  void OnChecked(bool success);
  void ScheduleRetry();
  Routine RetryAfterInterval();
  Routine AnswerNextFrame();

  std::string probeUrl_;
  bool announcedUngated_ = false;
  int inFlight_ = 0;
  RoutineId retryRoutine_ = 0;
};

}  // namespace vx
