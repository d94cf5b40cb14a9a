#include "social/UsernameModal.h"

#include "platform/storage/Prefs.h"
#include "platform/ui/InputField.h"
#include "social/MultiplayerUtils.h"

namespace vx {

void UsernameModal::Submit() {
  // A field left empty, or holding only blanks, takes a generated name: a racer always has one.
  if (nameInput && nameInput->text().find_first_not_of(" \t\n\r") == std::string::npos) Randomize();
  Prefs::SetString(UsernameKey, nameInput ? nameInput->text() : MultiplayerUtils::GenerateUsername());
  if (onUsernameSubmit) onUsernameSubmit();
  Hide();
}

void UsernameModal::Randomize() {
  if (nameInput) nameInput->SetText(MultiplayerUtils::GenerateUsername());
}

}  // namespace vx
