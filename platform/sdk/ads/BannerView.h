#pragma once
// A banner view of the direct ad-network SDK: made at a position, loaded, shown and hidden, and
// refreshed by the SDK while it is shown. A freshly made view is visible: it appears with its
// first advert unless it was hidden. Events come on one of the SDK's worker threads.
#include "platform/core/Event.h"
#include "platform/sdk/ads/AdInfo.h"
#include "platform/sdk/ads/DirectAdInfo.h"

#include <optional>
#include <string>

namespace vx {

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual const std::string& adUnitId() const = 0;
  virtual AdPosition position() const = 0;
  /// Starts a load; an answer still due for an earlier load of this view is dropped.
  virtual void Load(const AdRequest& request = {}) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Removes the view; it raises no more events.
  virtual void Destroy() = 0;
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
  /// Height the banner covers at the bottom or top of the screen, in canvas units.
  virtual float heightInCanvasUnits() const = 0;

  Event<> loaded;
  Event<const AdError&> loadFailed;
  Event<const AdValue&> paid;
  Event<> impression;
  Event<> clicked;
};

}  // namespace vx
