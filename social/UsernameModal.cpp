#include "social/UsernameModal.h"

#include "platform/storage/Prefs.h"
#include "platform/ui/InputField.h"
#include "social/MultiplayerUtils.h"

namespace vx {

void UsernameModal::Submit() {
  if (nameInput && nameInput->text().empty()) Randomize();
  Prefs::SetString(UsernameKey, nameInput ? nameInput->text() : MultiplayerUtils::GenerateUsername());
  if (onUsernameSubmit) onUsernameSubmit();
  Hide();
}

void UsernameModal::Randomize() {
  if (nameInput) nameInput->SetText(MultiplayerUtils::GenerateUsername());
}

}  // namespace vx
