#pragma once
// Our own mediation SDK: adverts "fill" after a latency, at a fill rate, and are shown as a
// full-screen overlay with a countdown (and a strip at the bottom for the banner). Everything
// is measured in unscaled time, because the game stops its own clock while an advert covers it.
// Tests script it step by step through script() and act as the viewer through TapClose().
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/sdk/ads/AdCountdown.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/AdScript.h"
#include "platform/sdk/ads/MediationAds.h"
#include "platform/sdk/ads/SimulatedAdConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx {

class SimulatedMediationAds final : public Component, public MediationAds {
 public:
  explicit SimulatedMediationAds(SimulatedAdConfig config = {});
  ~SimulatedMediationAds() override;

  /// Creates the SDK on a keep-alive object named "MediationAds"; it is current while it lives.
  static SimulatedMediationAds* Create(SimulatedAdConfig config);

  // ---- MediationAds ----
  void SetSdkKey(std::string key) override { sdkKey_ = std::move(key); }
  void SetTestDeviceAdvertisingIds(std::vector<std::string> ids) override { testDevices_ = std::move(ids); }
  void Initialize(std::vector<std::string> adUnitIds) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void LoadBanner(const std::string& adUnitId) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  float BannerHeight() const override;
  ConsentGeography consentGeography() const override;
  void ShowConsentFlowForExistingUser(std::function<void(const std::string&)> done) override;

  // ---- Control ----
  AdScript& script() { return script_; }
  SimulatedAdConfig& config() { return config_; }
  /// Takes the overlay that draws the adverts (none: adverts are invisible).
  void SetOverlay(std::unique_ptr<AdOverlay> overlay);
  AdOverlay* overlay() const { return overlay_.get(); }
  /// The viewer taps the close button; false when no close button is shown.
  bool TapClose();

  // ---- Observation ----
  /// A full-screen advert was asked for and has not been hidden yet.
  bool IsShowing() const { return showing_.has_value(); }
  std::optional<AdFormat> showingFormat() const;
  /// Whole seconds left on the countdown of the showing advert.
  int secondsLeft() const;
  /// The banner strip is on screen (shown and holding an advert).
  bool bannerVisible() const;
  const std::string& sdkKey() const { return sdkKey_; }
  const std::vector<std::string>& testDevices() const { return testDevices_; }
  const std::vector<std::string>& adUnitIds() const { return adUnits_; }
  /// Frame numbers of every load of a format: requests (ignored duplicates included) and banner refreshes.
  const std::vector<std::int64_t>& loadRequestFrames(AdFormat format) const;
  int loadRequests(AdFormat format) const { return static_cast<int>(loadRequestFrames(format).size()); }
  int showRequests(AdFormat format) const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  enum class SlotState { Empty, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    AdInfo info;
    /// Real time after which the loaded advert can no longer be shown; 0: never.
    double expiresAt = 0;
    bool Expired() const;
  };
  struct Banner {
    BannerPosition position = BannerPosition::BottomCenter;
    Color background = Color::Clear();
    Slot slot;
    bool hasCreative = false;  ///< an advert has loaded (stays while a refresh loads)
    bool visible = false;      ///< ShowBanner asked for it
    bool unpaid = false;       ///< loaded while hidden: pays when first seen
    double loadedAt = 0;
  };
  struct Showing {
    AdInfo info;
    AdCountdown countdown;
  };
  struct Job {
    double due;
    std::int64_t afterFrame;
    std::function<void()> fn;
  };

  void Schedule(float delaySeconds, std::function<void()> fn);
  void RunDueJobs();
  void StepShowing();
  void StepBanners();
  void Display();
  void Close();
  void StartBannerLoad(const std::string& unit, Banner& banner);
  void PayBanner(Banner& banner);
  bool DrawFill(AdFormat format);
  float DrawLatency();
  AdInfo MakeInfo(AdFormat format, const std::string& unit);
  double Ecpm(AdFormat format) const;
  float Duration(AdFormat format) const;
  static double Now();

  SimulatedAdConfig config_;
  AdScript script_;
  SeededRandom rng_;
  std::unique_ptr<AdOverlay> overlay_;
  std::string sdkKey_;
  std::vector<std::string> testDevices_;
  std::vector<std::string> adUnits_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<std::pair<AdFormat, std::string>, Slot> slots_;
  std::map<std::string, Banner> banners_;
  std::optional<Showing> showing_;
  std::vector<Job> jobs_;
  std::map<AdFormat, std::vector<std::int64_t>> loadFrames_;
  std::map<AdFormat, int> showCalls_;
};

}  // namespace vx
