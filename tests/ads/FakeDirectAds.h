#pragma once
// A direct ad-network SDK whose every advert and banner view the test holds and drives: it
// raises their events itself, in any order, from the test's thread.
#include "platform/sdk/ads/DirectAds.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

class FakeFullScreenAd : public FullScreenAd {
 public:
  FakeFullScreenAd(AdFormat format, std::string unit, std::string source)
      : format_(format), unit_(std::move(unit)), source_(std::move(source)) {}
  AdFormat format() const override { return format_; }
  const std::string& adUnitId() const override { return unit_; }
  bool CanShowAd() const override { return !shown && !destroyed; }
  void Show(std::function<void(const AdReward&)> onReward) override {
    shown = true;
    reward = std::move(onReward);
  }
  void Destroy() override { destroyed = true; }
  std::optional<ResponseInfo> GetResponseInfo() const override {
    ResponseInfo info;
    info.loadedAdapterResponseInfo = AdapterResponseInfo{"FakeAdapter", source_, "1", 0};
    return info;
  }

  bool shown = false;
  bool destroyed = false;
  std::function<void(const AdReward&)> reward;

 private:
  AdFormat format_;
  std::string unit_;
  std::string source_;
};

class FakeBannerView : public BannerView {
 public:
  explicit FakeBannerView(std::string unit) : unit_(std::move(unit)) {}
  const std::string& adUnitId() const override { return unit_; }
  AdPosition position() const override { return AdPosition::Bottom; }
  void Load(const AdRequest&) override { ++loads; }
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
  void Destroy() override { destroyed = true; }
  std::optional<ResponseInfo> GetResponseInfo() const override { return std::nullopt; }
  float heightInCanvasUnits() const override { return 150; }

  int loads = 0;
  int shows = 0;
  int hides = 0;
  bool destroyed = false;

 private:
  std::string unit_;
};

class FakeDirectAds : public DirectAds {
 public:
  FakeDirectAds() : previous_(DirectAds::Current()) { SetCurrent(this); }
  ~FakeDirectAds() override { SetCurrent(previous_); }
  FakeDirectAds(const FakeDirectAds&) = delete;
  FakeDirectAds& operator=(const FakeDirectAds&) = delete;

  void SetRequestConfiguration(const RequestConfiguration&) override {}
  void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override {
    done(InitializationStatus{});
  }
  void OpenAdInspector(std::function<void(std::optional<AdError>)> done) override { done(std::nullopt); }
  /// Fills at once; the controller still hears of it on the main thread in the next frame.
  void Load(AdFormat format, const std::string& unit, const AdRequest&, LoadCallback done) override {
    auto ad = std::make_shared<FakeFullScreenAd>(format, unit, "FakeSource");
    adverts.push_back(ad);
    done(ad, std::nullopt);
  }
  AdSize FullWidthAdaptiveBannerSize() const override { return {1080, 150}; }
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize, AdPosition) override {
    auto view = std::make_shared<FakeBannerView>(unit);
    views.push_back(view);
    return view;
  }

  std::vector<std::shared_ptr<FakeFullScreenAd>> adverts;
  std::vector<std::shared_ptr<FakeBannerView>> views;

 private:
  DirectAds* previous_;
};

}  // namespace vx::test
