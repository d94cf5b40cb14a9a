#pragma once
#include "home/HomeScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class CrossPromotionController;
class HomePage;
class NavbarItem;

/// The bottom navigation bar of the home screen: one tab per page, a page made from its
/// template on first use and kept. Opens on the levels tab, silently.
class HomeNavbar : public Component {
 public:
  static constexpr std::string_view LevelsPageName = "LevelsPage";
  static constexpr std::string_view SkinsPageName = "SkinsPage";

  /// Tab buttons indexed by HomeScreen (entry 0 unused).
  std::vector<NavbarItem*> items;
  /// The cross-promotion banner, shown only on the levels tab; may be absent.
  CrossPromotionController* _crossPromotionController = nullptr;

  int activeTab = 0;
  HomePage* activePage = nullptr;
  std::map<std::string, HomePage*, std::less<>> loadedPages;
  bool preventAudio = false;

  void Awake() override;
  /// Bound to the tab buttons. An index other than a HomeScreen value is logged as an error
  /// after the items were updated, and no page changes. While the flag-pack browser covers
  /// the levels tab, that tab shows unselected and tapping it goes back to the level path.
  void SwitchTab(int index);

 private:
  bool exploreOpen_ = false;
  Subscription exploreOpened_;
  Subscription exploreClosed_;
  void ShowPage(std::string_view pageName);
  void SetBannerVisible(bool visible);
};

}  // namespace vx
