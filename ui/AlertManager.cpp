#include "ui/AlertManager.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/AlertDialog.h"
#include "ui/BasicModal.h"

namespace vx {

namespace {
void SetVisible(GameObject* obj, bool visible) {
  if (obj) obj->SetActive(visible);
}
GameObject* ObjectOf(Component* c) { return c ? c->gameObject() : nullptr; }
}  // namespace

bool AlertManager::EnsureDialog() {
  if (!modal) AlertDialog::Build(*this);
  if (!modal) Log::Error("[AlertManager] no alert dialog");
  return modal != nullptr;
}

void AlertManager::ShowAlert(std::string_view title, std::string_view message, bool loading) {
  if (!EnsureDialog()) return;
  SetVisible(loadingIcon, loading);
  canDismiss = !loading;
  SetVisible(closeControl, canDismiss);
  SetVisible(ObjectOf(iconImg), false);
  SetVisible(titleBar ? titleBar : ObjectOf(titleLabel), !title.empty());
  if (titleLabel) titleLabel->text = std::string(title);
  if (messageLabel) messageLabel->text = std::string(message);
  modal->Show();
}

void AlertManager::ShowAlert(std::string_view title, std::string_view message, AlertIcon icon) {
  if (!EnsureDialog()) return;
  SetVisible(loadingIcon, false);
  canDismiss = true;
  SetVisible(closeControl, true);
  if (titleLabel) titleLabel->text = std::string(title);
  if (messageLabel) messageLabel->text = std::string(message);
  modal->Show();
  if (!iconImg) return;
  const auto index = static_cast<std::size_t>(icon);
  if (index >= icons.size()) return;
  iconImg->sprite = icons[index];
  iconImg->color = icons[index] ? Color::White() : iconColors[index];
  if (!icons[index]) iconImg->sprite = fallbackIcon;
  SetVisible(iconImg->gameObject(), true);
}

void AlertManager::Dismiss() {
  if (canDismiss && modal) modal->Hide();
}

void AlertManager::ForceDismiss() {
  if (modal) modal->Hide();
}

}  // namespace vx
