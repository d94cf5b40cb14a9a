#include "home/SettingsButton.h"

#include "home/LevelsPage.h"
#include "platform/core/GameObject.h"

namespace vx {

void SettingsButton::Awake() {
  Handle<SettingsButton> self(this);
  openId_ = LevelsPage::OnOpenExplore().Add([self] {
    if (self) self->gameObject()->SetActive(false);
  });
  closeId_ = LevelsPage::OnCloseExplore().Add([self] {
    if (self) self->gameObject()->SetActive(true);
  });
}

void SettingsButton::OnDestroy() {
  LevelsPage::OnOpenExplore().Remove(openId_);
  LevelsPage::OnCloseExplore().Remove(closeId_);
}

}  // namespace vx
