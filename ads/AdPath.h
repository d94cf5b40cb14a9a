#pragma once
// One advertising path behind the ad service: the mediation SDK or the direct ad network. A path
// loads and shows adverts and reports how each showing goes; what both paths share (game time,
// music, audio adverts, counters, analytics, attribution) is done once, by the service.
#include "platform/routine/Routine.h"
#include "platform/sdk/ads/AdFormat.h"
#include "platform/sdk/ads/AdInfo.h"

#include <functional>

namespace vx {

/// What a path asks of the service that owns it.
class AdPathHost {
 public:
  /// Starts attribution with the service as its source of advert counts (once per process).
  virtual void StartAttribution() = 0;
  /// An interstitial covers the game: game time stands still until it closes.
  virtual void FreezeGameTime() = 0;
  /// A revenue-paid event of the mediation SDK.
  virtual void MediationRevenuePaid(const AdInfo& info) = 0;
  /// Routines run by the service's component (they end with it).
  virtual RoutineId StartPathRoutine(Routine routine) = 0;
  virtual void StopPathRoutine(RoutineId id) = 0;

 protected:
  ~AdPathHost() = default;
};

class AdPath {
 public:
  /// How one full-screen showing goes. A path that accepted a show calls `closed` or `failed`
  /// exactly once at its end; `opened` and `rewarded` come before it, if at all. The mediation
  /// path passes its advert info, the direct path none.
  struct Show {
    /// The advert takes the screen (or is about to: the direct path says so as it asks).
    std::function<void(const AdInfo*)> opened;
    /// Rewarded adverts: watched to the end.
    std::function<void(const AdInfo*)> rewarded;
    /// The advert left the screen after it was on it.
    std::function<void()> closed;
    /// The SDK could not display it and nothing was on screen.
    std::function<void()> failed;
  };

  virtual ~AdPath() = default;

  /// Starts the SDK behind the path.
  virtual void Start() = 0;
  /// Every frame once started.
  virtual void Update() {}
  /// The app came back to the foreground (before the app-open check).
  virtual void OnResume() {}

  virtual bool IsInterstitialReady() = 0;
  /// False when the path refused to show anything; then no callback of `show` runs later.
  virtual bool ShowInterstitial(Show show) = 0;
  /// The interstitial's continuation waits for the close; otherwise it runs at once while the
  /// advert covers the stopped game.
  virtual bool ContinuesAfterClose() const = 0;
  virtual bool IsRewardedReady() = 0;
  virtual bool ShowRewarded(Show show) = 0;

  virtual void ShowBanner() = 0;
  /// Canvas units the banner takes at the bottom of the screen.
  virtual float BannerHeight() const = 0;

  virtual bool IsAppOpenReady() = 0;
  /// True when an advert is being shown; `closed` then runs once when it closed or failed.
  virtual bool ShowAppOpen(std::function<void()> closed) = 0;
  /// The app-open advert due when the player comes back.
  virtual void ShowAppOpenOnResume() = 0;

  virtual bool IsGDPR() const = 0;
  /// Shows the privacy options where they apply; `done` runs once either way.
  virtual void ShowPrivacyOptions(std::function<void()> done) = 0;
};

}  // namespace vx
