#include "platform/sdk/ads/SimulatedMediationAds.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "platform/time/Time.h"

#include <chrono>

namespace vx {

namespace {
const std::vector<std::int64_t> kNoFrames;
}

SimulatedMediationAds::SimulatedMediationAds(SimulatedAdConfig config) : config_(std::move(config)) {
  std::uint64_t seed = config_.seed;
  if (seed == 0) {
    seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  rng_.Seed(seed);
}

SimulatedMediationAds::~SimulatedMediationAds() {
  if (MediationAds::Current() == this) MediationAds::SetCurrent(nullptr);
}

float SimulatedMediationAds::BannerHeight() const { return CanvasAdOverlay::BannerHeight; }

SimulatedMediationAds* SimulatedMediationAds::Create(SimulatedAdConfig config) {
  GameObject* obj = GameObject::Create("MediationAds");
  GameObject::DontDestroyOnLoad(obj);
  return obj->AddComponent<SimulatedMediationAds>(std::move(config));
}

void SimulatedMediationAds::Awake() { MediationAds::SetCurrent(this); }

void SimulatedMediationAds::OnDestroy() {
  if (overlay_) {
    overlay_->HideFullScreen();
    overlay_->SetBannerVisible(false, {});
  }
  jobs_.clear();
  if (MediationAds::Current() == this) MediationAds::SetCurrent(nullptr);
}

void SimulatedMediationAds::SetOverlay(std::unique_ptr<AdOverlay> overlay) {
  overlay_ = std::move(overlay);
  if (overlay_) overlay_->onCloseTapped = [this] { TapClose(); };
}

double SimulatedMediationAds::Now() { return Time::unscaledTime(); }

// ---------------------------------------------------------------------------------------------
// Frame stepping

void SimulatedMediationAds::Schedule(float delaySeconds, std::function<void()> fn) {
  // Never answer inside the asking frame, even with no latency.
  jobs_.push_back({Now() + std::max(0.0f, delaySeconds), Time::frameCount(), std::move(fn)});
}

void SimulatedMediationAds::RunDueJobs() {
  const double now = Now();
  const auto frame = Time::frameCount();
  std::vector<Job> due;
  std::vector<Job> later;
  for (auto& j : jobs_) {
    if (j.afterFrame < frame && j.due <= now + 1e-9) {
      due.push_back(std::move(j));
    } else {
      later.push_back(std::move(j));
    }
  }
  jobs_ = std::move(later);
  for (auto& j : due) j.fn();
}

void SimulatedMediationAds::Update() {
  RunDueJobs();
  StepShowing();
  StepBanners();
}

// ---------------------------------------------------------------------------------------------
// Start-up and consent

void SimulatedMediationAds::Initialize(std::vector<std::string> adUnitIds) {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  adUnits_ = std::move(adUnitIds);
  Schedule(config_.initLatencySeconds, [this] {
    initializing_ = false;
    initialized_ = true;
    Log::Info("[MediationAds] initialised with {} ad units", adUnits_.size());
    initialized();
  });
}

ConsentGeography SimulatedMediationAds::consentGeography() const {
  if (!initialized_) return ConsentGeography::Unknown;
  return config_.consentGdpr ? ConsentGeography::Gdpr : ConsentGeography::Other;
}

void SimulatedMediationAds::ShowConsentFlowForExistingUser(std::function<void(const std::string&)> done) {
  Log::Info("[MediationAds] privacy options flow shown");
  Schedule(0, [done = std::move(done)] {
    if (done) done(std::string{});
  });
}

// ---------------------------------------------------------------------------------------------
// Loading

bool SimulatedMediationAds::DrawFill(AdFormat format) {
  if (auto scripted = script_.TakeLoad(format)) return *scripted == LoadOutcome::Fill;
  return rng_.Value() < config_.fillRate;
}

float SimulatedMediationAds::DrawLatency() {
  if (auto fixed = script_.latency()) return *fixed;
  return rng_.Range(config_.loadLatencyMinSeconds, config_.loadLatencyMaxSeconds);
}

double SimulatedMediationAds::Ecpm(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return config_.interstitialEcpm;
    case AdFormat::Rewarded: return config_.rewardedEcpm;
    case AdFormat::Banner: return config_.bannerEcpm;
    case AdFormat::AppOpen: return config_.appOpenEcpm;
  }
  return 0;
}

float SimulatedMediationAds::Duration(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded: return config_.rewardedSeconds;
    case AdFormat::AppOpen: return config_.appOpenSeconds;
    default: return config_.interstitialSeconds;
  }
}

AdInfo SimulatedMediationAds::MakeInfo(AdFormat format, const std::string& unit) {
  AdInfo info;
  info.adUnitId = unit;
  info.format = format;
  if (!config_.networks.empty()) {
    info.networkName = config_.networks[static_cast<std::size_t>(
        rng_.Range(0, static_cast<int>(config_.networks.size())))];
  }
  // Impression-level revenue varies around the format's eCPM.
  info.revenue = Ecpm(format) / 1000.0 * rng_.Range(0.7f, 1.3f);
  return info;
}

void SimulatedMediationAds::Load(AdFormat format, const std::string& unit) {
  if (format == AdFormat::Banner) {
    LoadBanner(unit);
    return;
  }
  loadFrames_[format].push_back(Time::frameCount());
  Slot& slot = slots_[{format, unit}];
  // An expired advert no longer holds its place: a new one may load.
  if (slot.state == SlotState::Ready && slot.Expired()) slot.state = SlotState::Empty;
  if (slot.state != SlotState::Empty) return;
  slot.state = SlotState::Loading;
  const AdFormat f = format;
  if (!initialized_) {
    Schedule(0, [this, f, unit] {
      slots_[{f, unit}].state = SlotState::Empty;
      events(f).loadFailed(unit, AdError{-1, "SDK not initialised"});
    });
    return;
  }
  const bool fill = DrawFill(format);
  Schedule(DrawLatency(), [this, f, unit, fill] {
    Slot& s = slots_[{f, unit}];
    if (!fill) {
      s.state = SlotState::Empty;
      Log::Debug("[MediationAds] {} load failed: no fill", AdFormatName(f));
      events(f).loadFailed(unit, AdError{204, "No fill"});
      return;
    }
    s.state = SlotState::Ready;
    s.info = MakeInfo(f, unit);
    const float expiry = config_.heldAdvertExpirySeconds;
    s.expiresAt = expiry > 0 ? Time::realtimeSinceStartup() + expiry : 0;
    Log::Debug("[MediationAds] {} loaded from {}", AdFormatName(f), s.info.networkName);
    events(f).loaded(s.info);
  });
}

bool SimulatedMediationAds::IsReady(AdFormat format, const std::string& unit) const {
  if (format == AdFormat::Banner) {
    auto it = banners_.find(unit);
    return it != banners_.end() && it->second.hasCreative;
  }
  auto it = slots_.find({format, unit});
  return it != slots_.end() && it->second.state == SlotState::Ready && !it->second.Expired();
}

bool SimulatedMediationAds::Slot::Expired() const { return expiresAt > 0 && Time::realtimeSinceStartup() >= expiresAt; }

const std::vector<std::int64_t>& SimulatedMediationAds::loadRequestFrames(AdFormat format) const {
  auto it = loadFrames_.find(format);
  return it == loadFrames_.end() ? kNoFrames : it->second;
}

int SimulatedMediationAds::showRequests(AdFormat format) const {
  auto it = showCalls_.find(format);
  return it == showCalls_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------------------------
// Full-screen adverts

void SimulatedMediationAds::Show(AdFormat format, const std::string& unit, const std::string& placement) {
  ++showCalls_[format];
  const auto fail = [this, format, unit, placement](AdError error) {
    AdInfo info;
    info.adUnitId = unit;
    info.format = format;
    info.placement = placement;
    Log::Warning("[MediationAds] {} display failed: {}", AdFormatName(format), error.message);
    Schedule(0, [this, format, info, error] { events(format).displayFailed(info, error); });
  };
  if (format == AdFormat::Banner) return ShowBanner(unit);
  if (!initialized_) return fail({-1, "SDK not initialised"});
  if (showing_) return fail({-23, "Another advert is showing"});
  Slot& slot = slots_[{format, unit}];
  if (slot.state == SlotState::Ready && slot.Expired()) {
    slot.state = SlotState::Empty;
    return fail({-24, "The advert has expired"});
  }
  if (slot.state != SlotState::Ready) return fail({-24, "No advert ready"});

  auto scripted = script_.TakeShow(format);
  const bool fails = scripted ? scripted->outcome == ShowOutcome::DisplayFails
                              : rng_.Value() < config_.showFailRate;
  slot.state = SlotState::Empty;
  if (fails) return fail({-5, "Advert could not be displayed"});

  AdInfo info = slot.info;
  info.placement = placement;
  showing_.emplace(Showing{std::move(info), AdCountdown(format, Duration(format), scripted)});
  Schedule(0, [this] { Display(); });
}

void SimulatedMediationAds::Display() {
  if (!showing_) return;
  showing_->countdown.Start();
  const AdInfo info = showing_->info;
  Log::Info("[MediationAds] {} displayed ({}, {:.1f}s)", AdFormatName(info.format), info.networkName,
            showing_->countdown.duration());
  showing_->countdown.Draw(overlay_.get(), info.networkName, true);
  events(info.format).displayed(info);
  events(info.format).revenuePaid(info);
}

bool SimulatedMediationAds::TapClose() { return showing_ && showing_->countdown.TapClose(); }

std::optional<AdFormat> SimulatedMediationAds::showingFormat() const {
  if (!showing_) return std::nullopt;
  return showing_->info.format;
}

int SimulatedMediationAds::secondsLeft() const { return showing_ ? showing_->countdown.SecondsLeft() : 0; }

void SimulatedMediationAds::StepShowing() {
  if (!showing_ || !showing_->countdown.started()) return;
  if (showing_->countdown.TakeReward()) {
    const AdInfo info = showing_->info;
    Log::Info("[MediationAds] Rewarded watched to the end; reward granted");
    events(AdFormat::Rewarded).rewardReceived(info, AdReward{});
    if (!showing_) return;
    showing_->countdown.Draw(overlay_.get(), showing_->info.networkName, true);
  }
  if (showing_->countdown.ShouldClose(config_.autoClose, config_.autoCloseDelaySeconds)) {
    Close();
    return;
  }
  showing_->countdown.Draw(overlay_.get(), showing_->info.networkName, false);
}

void SimulatedMediationAds::Close() {
  const AdInfo info = showing_->info;
  const bool rewarded = showing_->countdown.rewardGiven();
  showing_.reset();
  if (overlay_) overlay_->HideFullScreen();
  Log::Info("[MediationAds] {} hidden{}", AdFormatName(info.format),
            info.format == AdFormat::Rewarded && !rewarded ? " before its end; no reward" : "");
  events(info.format).hidden(info);
}

// ---------------------------------------------------------------------------------------------
// Banner

void SimulatedMediationAds::CreateBanner(const std::string& unit, BannerPosition position) {
  banners_[unit].position = position;
}

void SimulatedMediationAds::SetBannerBackgroundColor(const std::string& unit, Color color) {
  banners_[unit].background = color;
}

void SimulatedMediationAds::LoadBanner(const std::string& unit) {
  StartBannerLoad(unit, banners_[unit]);
}

void SimulatedMediationAds::StartBannerLoad(const std::string& unit, Banner& b) {
  loadFrames_[AdFormat::Banner].push_back(Time::frameCount());
  if (b.slot.state == SlotState::Loading) return;
  b.slot.state = SlotState::Loading;
  if (!initialized_) {
    Schedule(0, [this, unit] {
      banners_[unit].slot.state = SlotState::Empty;
      banner.loadFailed(unit, AdError{-1, "SDK not initialised"});
    });
    return;
  }
  const bool fill = DrawFill(AdFormat::Banner);
  Schedule(DrawLatency(), [this, unit, fill] {
    Banner& bb = banners_[unit];
    if (!fill) {
      bb.slot.state = SlotState::Empty;
      Log::Debug("[MediationAds] Banner load failed: no fill");
      banner.loadFailed(unit, AdError{204, "No fill"});
      return;
    }
    bb.slot.state = SlotState::Ready;
    bb.slot.info = MakeInfo(AdFormat::Banner, unit);
    bb.hasCreative = true;
    bb.loadedAt = Now();
    bb.unpaid = true;
    if (bb.visible && overlay_) overlay_->SetBannerVisible(true, bb.slot.info.networkName);
    const AdInfo info = bb.slot.info;
    banner.loaded(info);
    if (bb.visible) PayBanner(bb);
  });
}

void SimulatedMediationAds::PayBanner(Banner& b) {
  if (!b.unpaid) return;
  b.unpaid = false;
  const AdInfo info = b.slot.info;
  banner.revenuePaid(info);
}

void SimulatedMediationAds::ShowBanner(const std::string& unit) {
  Banner& b = banners_[unit];
  if (b.visible) return;
  b.visible = true;
  if (b.hasCreative) {
    if (overlay_) overlay_->SetBannerVisible(true, b.slot.info.networkName);
    PayBanner(b);
  }
}

void SimulatedMediationAds::HideBanner(const std::string& unit) {
  Banner& b = banners_[unit];
  b.visible = false;
  if (overlay_) overlay_->SetBannerVisible(false, {});
}

bool SimulatedMediationAds::bannerVisible() const {
  for (const auto& [unit, b] : banners_) {
    if (b.visible && b.hasCreative) return true;
  }
  return false;
}

void SimulatedMediationAds::StepBanners() {
  if (config_.bannerRefreshSeconds <= 0) return;
  for (auto& [unit, b] : banners_) {
    if (b.visible && b.hasCreative && b.slot.state == SlotState::Ready &&
        Now() - b.loadedAt >= config_.bannerRefreshSeconds) {
      StartBannerLoad(unit, b);
    }
  }
}

}  // namespace vx
