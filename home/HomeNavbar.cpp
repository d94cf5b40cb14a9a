#include "home/HomeNavbar.h"

#include "home/HomePage.h"
#include "home/LevelsPage.h"
#include "home/NavbarItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "services/AudioManager.h"
#include "startup/CrossPromotionController.h"

namespace vx {

void HomeNavbar::Awake() {
  preventAudio = true;
  SwitchTab(static_cast<int>(HomeScreen::Levels));
  Handle<HomeNavbar> self(this);
  auto levelsItem = [self](bool on) {
    const auto levels = static_cast<std::size_t>(HomeScreen::Levels);
    if (self && levels < self->items.size() && self->items[levels] &&
        self->activeTab == static_cast<int>(HomeScreen::Levels)) {
      self->items[levels]->Toggle(on);
    }
  };
  exploreOpened_ = LevelsPage::OnOpenExplore().Subscribe([self, levelsItem] {
    if (!self) return;
    self->exploreOpen_ = true;
    levelsItem(false);
  });
  exploreClosed_ = LevelsPage::OnCloseExplore().Subscribe([self, levelsItem] {
    if (!self) return;
    self->exploreOpen_ = false;
    levelsItem(true);
  });
}

void HomeNavbar::SwitchTab(int index) {
  const int levels = static_cast<int>(HomeScreen::Levels);
  if (index == activeTab && index == levels && exploreOpen_) {
    auto it = loadedPages.find(LevelsPageName);
    if (auto* page = it == loadedPages.end() ? nullptr : dynamic_cast<LevelsPage*>(it->second)) {
      AudioManager::Instance()->PlayAudio(AudioManager::Sound::TabSelect);
      AudioManager::Instance()->Vibrate(VibrationType::Light);
      page->CloseExplore();
    }
    return;
  }
  if (index == activeTab) return;
  if (preventAudio) {
    preventAudio = false;
  } else {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayAudio(AudioManager::Sound::TabSelect);
    audio->Vibrate(VibrationType::Light);
  }
  activeTab = index;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]) items[i]->Toggle(static_cast<int>(i) == index && !(index == levels && exploreOpen_));
  }
  switch (static_cast<HomeScreen>(index)) {
    case HomeScreen::Levels:
      ShowPage(LevelsPageName);
      SetBannerVisible(true);
      break;
    case HomeScreen::Skins:
      ShowPage(SkinsPageName);
      SetBannerVisible(false);
      break;
    default:
      Log::Error("[HomeNavbar] SwitchTab: tab index {} is out of range", index);
      break;
  }
}

void HomeNavbar::ShowPage(std::string_view pageName) {
  if (activePage) activePage->Hide();
  activePage = nullptr;
  if (auto it = loadedPages.find(pageName); it != loadedPages.end()) {
    activePage = it->second;
  } else {
    GameObject* obj = ResourceStore::Instance().Instantiate(pageName, nullptr);
    if (!obj) {
      Log::Error("[HomeNavbar] No page template \"{}\"", pageName);
      return;
    }
    HomePage* page = obj->GetComponentInChildren<HomePage>(true);
    // A template without its own page component is shown and hidden as a whole.
    if (!page) page = obj->AddComponent<HomePage>();
    loadedPages.emplace(std::string(pageName), page);
    activePage = page;
  }
  activePage->Show();
}

void HomeNavbar::SetBannerVisible(bool visible) {
  if (!_crossPromotionController) return;
  if (visible) {
    _crossPromotionController->Enable();
  } else {
    _crossPromotionController->Disable();
  }
}

}  // namespace vx
