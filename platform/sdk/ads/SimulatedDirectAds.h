#pragma once
// Our own direct ad-network SDK. Start-up answers with a state per adapter (or, as configured,
// without a status); adverts "fill" after a latency at a fill rate, may time out, and are shown
// as the full-screen overlay with a countdown and close button, banners as the strip at the
// bottom (whatever their position). Every answer reaches the listeners on the SDK's worker thread (SimulatedSdkPump), so
// the game must move to the main thread itself. Times are unscaled: the game stops its own clock
// while an advert covers it. Tests script it through script() and act as the viewer through
// TapClose() and TapAdvert().
#include "platform/core/Random.h"
#include "platform/sdk/SdkTimer.h"
#include "platform/sdk/ads/AdCountdown.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/DirectAdScript.h"
#include "platform/sdk/ads/DirectAds.h"
#include "platform/sdk/ads/SimulatedDirectAdConfig.h"
#include "platform/sdk/ads/SimulatedSdkPump.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx {

class SimulatedBannerView;
class SimulatedFullScreenAd;

class SimulatedDirectAds final : public DirectAds {
 public:
  explicit SimulatedDirectAds(SimulatedDirectAdConfig config = {});
  ~SimulatedDirectAds() override;
  SimulatedDirectAds(const SimulatedDirectAds&) = delete;
  SimulatedDirectAds& operator=(const SimulatedDirectAds&) = delete;

  // ---- DirectAds ----
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override;
  void OpenAdInspector(std::function<void(std::optional<AdError>)> done) override;
  void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
  AdSize FullWidthAdaptiveBannerSize() const override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;

  // ---- Control ----
  DirectAdScript& script() { return script_; }
  SimulatedDirectAdConfig& config() { return config_; }
  /// Takes the overlay that draws the adverts (none: adverts are invisible).
  void SetOverlay(std::unique_ptr<AdOverlay> overlay);
  AdOverlay* overlay() const { return overlay_.get(); }
  /// The viewer taps the close button; false when no close button is shown.
  bool TapClose();
  /// The viewer taps the showing advert (or the banner strip when none shows); false when there
  /// is nothing to tap.
  bool TapAdvert();

  // ---- Observation ----
  bool IsInitialized() const { return initialized_; }
  int initializeCalls() const { return initializeCalls_; }
  const std::optional<RequestConfiguration>& requestConfiguration() const { return requestConfiguration_; }
  /// The showing full-screen advert's format: from the accepted show until it closes.
  std::optional<AdFormat> showingFormat() const;
  bool IsShowing() const { return showing_.has_value(); }
  /// Whole seconds left on the countdown of the showing advert.
  int secondsLeft() const;
  /// A banner strip is on screen.
  bool bannerVisible() const;
  /// Load calls by format (banner views' loads under Banner; the SDK's own refreshes excluded).
  int loadRequests(AdFormat format) const;
  int showRequests(AdFormat format) const;
  /// Full-screen adverts made and not yet destroyed.
  int liveAdverts() const;
  /// The thread listeners are called on.
  std::thread::id listenerThread() const { return pump_.workerId(); }

 private:
  friend class SimulatedFullScreenAd;
  friend class SimulatedBannerView;

  struct Showing {
    std::shared_ptr<SimulatedFullScreenAd> ad;
    std::function<void(const AdReward&)> onReward;
    AdCountdown countdown;
    std::string network;
  };

  // Called by the adverts and views.
  void ShowAd(std::shared_ptr<SimulatedFullScreenAd> ad, std::function<void(const AdReward&)> onReward);
  void DestroyAd(SimulatedFullScreenAd& ad);
  void LoadBanner(std::shared_ptr<SimulatedBannerView> view);
  void BannerShown(SimulatedBannerView& view);
  void RefreshBannerStrip();

  void Tick();
  void Display();
  void StepShowing();
  void Close();
  void StartBannerLoad(const std::shared_ptr<SimulatedBannerView>& view, bool refresh);
  void PayBanner(SimulatedBannerView& view);
  void StepBanners();

  DirectLoadOutcome DrawLoad(AdFormat format);
  float DrawLatency();
  std::optional<ResponseInfo> MakeResponse(AdFormat format);
  AdValue MakeValue(AdFormat format);
  InitializationStatus MakeStatus() const;
  double Ecpm(AdFormat format) const;
  float Duration(AdFormat format) const;
  static double Now();

  SimulatedDirectAdConfig config_;
  DirectAdScript script_;
  SeededRandom rng_;
  std::unique_ptr<AdOverlay> overlay_;
  std::optional<RequestConfiguration> requestConfiguration_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  int initAnswers_ = 0;
  std::optional<Showing> showing_;
  std::vector<std::weak_ptr<SimulatedBannerView>> banners_;
  /// The network named on the banner strip, when it is shown.
  std::optional<std::string> stripShown_;
  std::vector<std::weak_ptr<SimulatedFullScreenAd>> adverts_;
  std::map<AdFormat, int> loadCalls_;
  std::map<AdFormat, int> showCalls_;
  std::uint64_t nextResponse_ = 1;
  SdkLife life_;
  SimulatedSdkPump pump_{"[DirectAds]"};
};

}  // namespace vx
