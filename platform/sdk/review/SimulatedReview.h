#pragma once
// Our in-app review: tickets after a short latency, a review sheet drawn with the canvas widgets,
// every step written to the log. Its behaviour comes from the deployment settings
// ("sdk.review.*") unless a test sets the options.
#include "platform/sdk/SdkTimer.h"
#include "platform/sdk/review/InAppReview.h"

#include <optional>
#include <string>

namespace vx {

class ReviewSheet;
class Settings;

struct SimulatedReviewOptions {
  double requestLatency = 0.4;  ///< seconds until a ticket (or the failure) arrives
  double launchLatency = 0.3;   ///< seconds until the sheet appears
  bool requestFails = false;
  /// The platform's quota: when false a launch finishes without showing anything.
  bool showSheet = true;
  /// A simulated player closes the sheet ("Not now") after this long; 0 waits for a tap.
  double autoCloseSeconds = 0;

  /// "sdk.review.request_latency_ms", "launch_latency_ms", "request_fails", "show_sheet",
  /// "auto_close_ms"; missing values keep the defaults.
  static SimulatedReviewOptions FromSettings(const Settings& settings);
};

class SimulatedReview {
 public:
  /// Options for every later manager; nothing restores the settings' values.
  static void SetOptions(std::optional<SimulatedReviewOptions> options);
  static SimulatedReviewOptions Options();
  static ReviewSheet& Sheet();

  // ---- What happened (tests) ----
  static int Requests() { return requests_; }
  static int SheetsShown() { return sheetsShown_; }
  static void ResetCounts();

 private:
  friend class SimulatedReviewManager;
  static inline std::optional<SimulatedReviewOptions> options_;
  static inline int requests_ = 0;
  static inline int sheetsShown_ = 0;
  static inline std::uint64_t nextTicket_ = 1;
};

class SimulatedReviewManager final : public ReviewManager {
 public:
  explicit SimulatedReviewManager(SimulatedReviewOptions options) : options_(options) {}
  void RequestReviewFlow(std::function<void(SdkTask<ReviewInfo>)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(SdkTask<bool>)> done) override;

 private:
  void Later(double seconds, std::function<void()> fn) { SdkTimer::After(seconds, std::move(fn), life_.Weak()); }

  SimulatedReviewOptions options_;
  std::uint64_t ticket_ = 0;
  SdkLife life_;
};

}  // namespace vx
