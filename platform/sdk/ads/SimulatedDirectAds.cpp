#include "platform/sdk/ads/SimulatedDirectAds.h"

#include "platform/log/Log.h"
#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "platform/sdk/ads/SimulatedBannerView.h"
#include "platform/sdk/ads/SimulatedFullScreenAd.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace vx {

namespace {

// The width of the reference canvas: banners span it.
constexpr float kCanvasWidth = 1080;

// Error codes as the network reports them.
constexpr int kInternalError = 0;
constexpr int kInvalidRequest = 1;
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;
constexpr int kAdReused = 1;
constexpr int kAdNotReady = 2;
constexpr int kAnotherAdShowing = 3;
constexpr int kCouldNotShow = 4;

std::string AdapterName(const std::string& source) {
  std::string name = "vx.sim.";
  for (char ch : source) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name + "Adapter";
}

}  // namespace

SimulatedDirectAds::SimulatedDirectAds(SimulatedDirectAdConfig config) : config_(std::move(config)) {
  std::uint64_t seed = config_.adverts.seed;
  if (seed == 0) seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  rng_.Seed(seed);
  pump_.SetTick([this] { Tick(); });
}

SimulatedDirectAds::~SimulatedDirectAds() {
  pump_.Clear();
  if (overlay_) {
    overlay_->HideFullScreen();
    overlay_->SetBannerVisible(false, {});
  }
}

void SimulatedDirectAds::SetOverlay(std::unique_ptr<AdOverlay> overlay) {
  overlay_ = std::move(overlay);
  if (overlay_) overlay_->onCloseTapped = [this] { TapClose(); };
}

double SimulatedDirectAds::Now() { return Time::unscaledTime(); }

// ---------------------------------------------------------------------------------------------
// Start-up

void SimulatedDirectAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  requestConfiguration_ = configuration;
}

InitializationStatus SimulatedDirectAds::MakeStatus() const {
  InitializationStatus status;
  int latency = 40;
  for (const auto& source : config_.adverts.networks) {
    status.adapterStatusMap[AdapterName(source)] = {AdapterState::Ready, "Ready", latency};
    latency += 25;
  }
  return status;
}

void SimulatedDirectAds::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
  ++initializeCalls_;
  InitOutcome outcome = InitOutcome::Status;
  if (auto scripted = script_.TakeInit()) {
    outcome = *scripted;
  } else if (!initialized_ &&
             (config_.initNoStatusAttempts < 0 || initAnswers_ < config_.initNoStatusAttempts)) {
    outcome = InitOutcome::NoStatus;
  }
  ++initAnswers_;
  if (outcome == InitOutcome::Silent) {
    Log::Info("[DirectAds] initialisation started; it will not answer");
    return;
  }
  const float latency = initialized_ ? 0.0f : config_.adverts.initLatencySeconds;
  pump_.After(latency, [this, outcome, done = std::move(done)] {
    std::optional<InitializationStatus> status;
    if (outcome == InitOutcome::Status) {
      initialized_ = true;
      status = MakeStatus();
      Log::Info("[DirectAds] initialised with {} adapters", status->adapterStatusMap.size());
    } else {
      Log::Warning("[DirectAds] initialisation answered without a status");
    }
    pump_.Deliver([done, status] {
      if (done) done(status);
    });
  });
}

void SimulatedDirectAds::OpenAdInspector(std::function<void(std::optional<AdError>)> done) {
  pump_.After(0, [this, done = std::move(done)] {
    std::optional<AdError> error;
    if (!initialized_) {
      error = AdError{kInternalError, "The SDK is not initialised"};
    } else {
      Log::Info("[DirectAds] advert inspector opened (simulated: nothing to inspect)");
    }
    pump_.Deliver([done, error] {
      if (done) done(error);
    });
  });
}

// ---------------------------------------------------------------------------------------------
// Loading

DirectLoadOutcome SimulatedDirectAds::DrawLoad(AdFormat format) {
  if (auto scripted = script_.TakeLoad(format)) return *scripted;
  if (rng_.Value() < config_.loadTimeoutRate) return DirectLoadOutcome::Timeout;
  return rng_.Value() < config_.adverts.fillRate ? DirectLoadOutcome::Fill : DirectLoadOutcome::NoFill;
}

float SimulatedDirectAds::DrawLatency() {
  if (auto fixed = script_.latency()) return *fixed;
  return rng_.Range(config_.adverts.loadLatencyMinSeconds, config_.adverts.loadLatencyMaxSeconds);
}

double SimulatedDirectAds::Ecpm(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return config_.adverts.interstitialEcpm;
    case AdFormat::Rewarded: return config_.adverts.rewardedEcpm;
    case AdFormat::Banner: return config_.adverts.bannerEcpm;
    case AdFormat::AppOpen: return config_.adverts.appOpenEcpm;
  }
  return 0;
}

float SimulatedDirectAds::Duration(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded: return config_.adverts.rewardedSeconds;
    case AdFormat::AppOpen: return config_.adverts.appOpenSeconds;
    default: return config_.adverts.interstitialSeconds;
  }
}

std::optional<ResponseInfo> SimulatedDirectAds::MakeResponse(AdFormat format) {
  ResponseInfo info;
  info.responseId = fmt::format("vxsim-{:06}", nextResponse_++);
  const bool withoutAdapter =
      script_.TakeWithoutAdapterInfo(format) || rng_.Value() < config_.missingAdapterInfoRate;
  if (!config_.adverts.networks.empty() && !withoutAdapter) {
    const auto& networks = config_.adverts.networks;
    const auto& source = networks[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(networks.size())))];
    AdapterResponseInfo adapter;
    adapter.adapterClassName = AdapterName(source);
    adapter.adSourceName = source;
    adapter.adSourceId = fmt::format("{}", std::hash<std::string>{}(source) % 100000000);
    adapter.latencyMillis = static_cast<std::int64_t>(rng_.Range(80, 900));
    info.mediationAdapterClassName = adapter.adapterClassName;
    info.loadedAdapterResponseInfo = std::move(adapter);
  }
  return info;
}

AdValue SimulatedDirectAds::MakeValue(AdFormat format) {
  if (auto scripted = script_.TakeValue(format)) return *scripted;
  AdValue v;
  // Impression-level revenue varies around the format's eCPM.
  v.valueMicros = std::llround(Ecpm(format) / 1000.0 * 1e6 * rng_.Range(0.7f, 1.3f));
  v.currencyCode = config_.currency;
  v.precision = AdValuePrecision::Estimated;
  return v;
}

void SimulatedDirectAds::Load(AdFormat format, const std::string& unit, const AdRequest&, LoadCallback done) {
  ++loadCalls_[format];
  const auto fail = [this, done](float after, AdError error) {
    pump_.After(after, [this, done, error] {
      pump_.Deliver([done, error] {
        if (done) done(nullptr, error);
      });
    });
  };
  if (format == AdFormat::Banner) return fail(0, {kInvalidRequest, "Banners load through a banner view"});
  if (unit.empty()) return fail(0, {kInvalidRequest, "Invalid ad unit id"});
  if (!initialized_) return fail(0, {kInternalError, "The SDK is not initialised"});

  const DirectLoadOutcome outcome = DrawLoad(format);
  switch (outcome) {
    case DirectLoadOutcome::Timeout:
      return fail(config_.loadTimeoutSeconds, {kNetworkError, "Request timed out"});
    case DirectLoadOutcome::NoFill:
      Log::Debug("[DirectAds] {} load: no fill", AdFormatName(format));
      return fail(DrawLatency(), {kNoFill, "No fill"});
    case DirectLoadOutcome::Error:
      return fail(DrawLatency(), {kInternalError, "Internal error"});
    case DirectLoadOutcome::Empty:
      pump_.After(DrawLatency(), [this, done] {
        pump_.Deliver([done] {
          if (done) done(nullptr, std::nullopt);
        });
      });
      return;
    case DirectLoadOutcome::Fill: break;
  }
  pump_.After(DrawLatency(), [this, format, unit, done] {
    const float expiry = config_.adverts.heldAdvertExpirySeconds;
    const double expiresAt = expiry > 0 ? Time::realtimeSinceStartup() + expiry : 0;
    auto ad = std::make_shared<SimulatedFullScreenAd>(this, life_.Weak(), format, unit, MakeResponse(format),
                                                      MakeValue(format), expiresAt);
    adverts_.push_back(ad);
    const auto& response = ad->GetResponseInfo();
    Log::Debug("[DirectAds] {} loaded from {}", AdFormatName(format),
               response && response->loadedAdapterResponseInfo ? response->loadedAdapterResponseInfo->adSourceName
                                                                : "an unnamed adapter");
    pump_.Deliver([done, ad] {
      if (done) done(ad, std::nullopt);
    });
  });
}

int SimulatedDirectAds::loadRequests(AdFormat format) const {
  auto it = loadCalls_.find(format);
  return it == loadCalls_.end() ? 0 : it->second;
}

int SimulatedDirectAds::showRequests(AdFormat format) const {
  auto it = showCalls_.find(format);
  return it == showCalls_.end() ? 0 : it->second;
}

int SimulatedDirectAds::liveAdverts() const {
  return static_cast<int>(std::count_if(adverts_.begin(), adverts_.end(), [](const auto& w) {
    auto ad = w.lock();
    return ad && !ad->destroyed();
  }));
}

void SimulatedDirectAds::DestroyAd(SimulatedFullScreenAd& ad) {
  std::erase_if(adverts_, [&](const auto& w) {
    auto a = w.lock();
    return !a || a.get() == &ad;
  });
  // A showing advert that is destroyed leaves the screen without further events.
  if (showing_ && showing_->ad.get() == &ad) {
    showing_.reset();
    if (overlay_) overlay_->HideFullScreen();
  }
}

// ---------------------------------------------------------------------------------------------
// Full-screen adverts

void SimulatedDirectAds::ShowAd(std::shared_ptr<SimulatedFullScreenAd> ad, std::function<void(const AdReward&)> onReward) {
  ++showCalls_[ad->format()];
  if (ad->destroyed()) return;
  const auto fail = [this, ad](AdError error) {
    Log::Warning("[DirectAds] {} could not be shown: {}", AdFormatName(ad->format()), error.message);
    pump_.After(0, [this, ad, error] {
      pump_.Deliver([ad, error] {
        if (!ad->destroyed()) ad->showFailed(error);
      });
    });
  };
  if (ad->shown()) return fail({kAdReused, "The advert has already been shown"});
  if (ad->expired()) return fail({kAdNotReady, "The advert has expired"});
  if (showing_) return fail({kAnotherAdShowing, "Another advert is showing"});
  ad->shown_ = true;
  auto scripted = script_.TakeShow(ad->format());
  const bool fails = scripted ? scripted->outcome == ShowOutcome::DisplayFails
                              : rng_.Value() < config_.adverts.showFailRate;
  if (fails) return fail({kCouldNotShow, "The advert could not be displayed"});

  const auto& response = ad->GetResponseInfo();
  std::string network = response && response->loadedAdapterResponseInfo
                            ? response->loadedAdapterResponseInfo->adSourceName
                            : std::string{};
  const AdFormat format = ad->format();
  showing_.emplace(Showing{std::move(ad), std::move(onReward), AdCountdown(format, Duration(format), scripted),
                           std::move(network)});
  pump_.After(0, [this] { Display(); });
}

void SimulatedDirectAds::Display() {
  if (!showing_) return;
  showing_->countdown.Start();
  auto ad = showing_->ad;
  Log::Info("[DirectAds] {} displayed ({}, {:.1f}s)", AdFormatName(ad->format()), showing_->network,
            showing_->countdown.duration());
  showing_->countdown.Draw(overlay_.get(), showing_->network, true);
  pump_.Deliver([ad] {
    if (ad->destroyed()) return;
    ad->opened();
    ad->impression();
    ad->paid(ad->value());
  });
}

bool SimulatedDirectAds::TapClose() { return showing_ && showing_->countdown.TapClose(); }

bool SimulatedDirectAds::TapAdvert() {
  if (showing_ && showing_->countdown.started()) {
    auto ad = showing_->ad;
    pump_.Deliver([ad] {
      if (!ad->destroyed()) ad->clicked();
    });
    return true;
  }
  for (const auto& w : banners_) {
    auto view = w.lock();
    if (view && view->onScreen()) {
      pump_.Deliver([view] {
        if (!view->destroyed()) view->clicked();
      });
      return true;
    }
  }
  return false;
}

std::optional<AdFormat> SimulatedDirectAds::showingFormat() const {
  if (!showing_) return std::nullopt;
  return showing_->ad->format();
}

int SimulatedDirectAds::secondsLeft() const { return showing_ ? showing_->countdown.SecondsLeft() : 0; }

void SimulatedDirectAds::Tick() {
  StepShowing();
  StepBanners();
  // A view the game let go of without destroying it leaves the screen too.
  RefreshBannerStrip();
}

void SimulatedDirectAds::StepShowing() {
  if (!showing_ || !showing_->countdown.started()) return;
  auto& countdown = showing_->countdown;
  if (countdown.TakeReward()) {
    Log::Info("[DirectAds] Rewarded watched to the end; reward earned");
    auto ad = showing_->ad;
    auto onReward = showing_->onReward;
    pump_.Deliver([ad, onReward] {
      if (!ad->destroyed() && onReward) onReward(AdReward{});
    });
    countdown.Draw(overlay_.get(), showing_->network, true);
  }
  if (countdown.ShouldClose(config_.adverts.autoClose, config_.adverts.autoCloseDelaySeconds)) {
    Close();
    return;
  }
  countdown.Draw(overlay_.get(), showing_->network, false);
}

void SimulatedDirectAds::Close() {
  auto ad = showing_->ad;
  const bool rewarded = showing_->countdown.rewardGiven();
  showing_.reset();
  if (overlay_) overlay_->HideFullScreen();
  Log::Info("[DirectAds] {} closed{}", AdFormatName(ad->format()),
            ad->format() == AdFormat::Rewarded && !rewarded ? " before its end; no reward" : "");
  pump_.Deliver([ad] {
    if (!ad->destroyed()) ad->closed();
  });
}

// ---------------------------------------------------------------------------------------------
// Banner views

AdSize SimulatedDirectAds::FullWidthAdaptiveBannerSize() const { return {kCanvasWidth, CanvasAdOverlay::BannerHeight}; }

std::shared_ptr<BannerView> SimulatedDirectAds::CreateBannerView(const std::string& unit, AdSize size, AdPosition position) {
  if (size.width <= 0 || size.height <= 0) size = FullWidthAdaptiveBannerSize();
  auto view = std::make_shared<SimulatedBannerView>(this, life_.Weak(), unit, size, position);
  std::erase_if(banners_, [](const auto& w) { return w.expired(); });
  banners_.push_back(view);
  return view;
}

void SimulatedDirectAds::LoadBanner(std::shared_ptr<SimulatedBannerView> view) {
  ++loadCalls_[AdFormat::Banner];
  StartBannerLoad(view, false);
}

void SimulatedDirectAds::StartBannerLoad(const std::shared_ptr<SimulatedBannerView>& view, bool refresh) {
  const std::uint64_t generation = ++view->generation_;
  view->loading_ = true;
  std::weak_ptr<SimulatedBannerView> weak = view;
  const auto fail = [this, weak, generation, refresh](float after, AdError error) {
    pump_.After(after, [this, weak, generation, refresh, error] {
      auto v = weak.lock();
      if (!v || v->destroyed() || v->generation_ != generation) return;
      v->loading_ = false;
      if (refresh) {
        // A failed refresh keeps the advert on screen; the next refresh tries again.
        v->loadedAt_ = Now();
        return;
      }
      Log::Debug("[DirectAds] Banner load failed: {}", error.message);
      pump_.Deliver([v, error] {
        if (!v->destroyed()) v->loadFailed(error);
      });
    });
  };
  if (view->adUnitId().empty()) return fail(0, {kInvalidRequest, "Invalid ad unit id"});
  if (!initialized_) return fail(0, {kInternalError, "The SDK is not initialised"});
  switch (DrawLoad(AdFormat::Banner)) {
    case DirectLoadOutcome::Timeout: return fail(config_.loadTimeoutSeconds, {kNetworkError, "Request timed out"});
    case DirectLoadOutcome::NoFill: return fail(DrawLatency(), {kNoFill, "No fill"});
    case DirectLoadOutcome::Error:
    case DirectLoadOutcome::Empty: return fail(DrawLatency(), {kInternalError, "Internal error"});
    case DirectLoadOutcome::Fill: break;
  }
  pump_.After(DrawLatency(), [this, weak, generation] {
    auto v = weak.lock();
    if (!v || v->destroyed() || v->generation_ != generation) return;
    v->loading_ = false;
    v->hasCreative_ = true;
    v->unpaid_ = true;
    v->loadedAt_ = Now();
    v->response_ = MakeResponse(AdFormat::Banner);
    v->value_ = MakeValue(AdFormat::Banner);
    v->network_ = v->response_ && v->response_->loadedAdapterResponseInfo
                      ? v->response_->loadedAdapterResponseInfo->adSourceName
                      : std::string{};
    RefreshBannerStrip();
    pump_.Deliver([v] {
      if (!v->destroyed()) v->loaded();
    });
    if (v->visible()) PayBanner(*v);
  });
}

void SimulatedDirectAds::PayBanner(SimulatedBannerView& view) {
  if (!view.unpaid_ || !view.onScreen()) return;
  view.unpaid_ = false;
  auto v = view.shared_from_this();
  const AdValue value = view.value_;
  pump_.Deliver([v, value] {
    if (v->destroyed()) return;
    v->impression();
    v->paid(value);
  });
}

void SimulatedDirectAds::BannerShown(SimulatedBannerView& view) {
  RefreshBannerStrip();
  PayBanner(view);
}

void SimulatedDirectAds::RefreshBannerStrip() {
  // The newest view on screen is the one drawn.
  std::optional<std::string> shown;
  for (auto it = banners_.rbegin(); it != banners_.rend() && !shown; ++it) {
    auto v = it->lock();
    if (v && v->onScreen()) shown = v->network_;
  }
  if (shown == stripShown_) return;
  stripShown_ = shown;
  if (overlay_) overlay_->SetBannerVisible(shown.has_value(), shown.value_or(std::string{}));
}

bool SimulatedDirectAds::bannerVisible() const {
  return std::any_of(banners_.begin(), banners_.end(), [](const auto& w) {
    auto v = w.lock();
    return v && v->onScreen();
  });
}

void SimulatedDirectAds::StepBanners() {
  const float every = config_.adverts.bannerRefreshSeconds;
  if (every <= 0) return;
  for (const auto& w : banners_) {
    auto v = w.lock();
    if (v && v->onScreen() && !v->loading_ && Now() - v->loadedAt_ >= every) StartBannerLoad(v, true);
  }
}

}  // namespace vx
