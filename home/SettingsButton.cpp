#include "home/SettingsButton.h"

#include "home/LevelsPage.h"
#include "platform/core/GameObject.h"

namespace vx {

void SettingsButton::Awake() {
  Handle<SettingsButton> self(this);
  exploreOpened_ = LevelsPage::OnOpenExplore().Subscribe([self] {
    if (self) self->gameObject()->SetActive(false);
  });
  exploreClosed_ = LevelsPage::OnCloseExplore().Subscribe([self] {
    if (self) self->gameObject()->SetActive(true);
  });
}

}  // namespace vx
