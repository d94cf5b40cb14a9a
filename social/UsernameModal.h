#pragma once
// Asks the player for the name shown in races, the first time a race is opened; Randomize
// offers a generated one. The name is kept under the preference "Username".
#include "core/PrefKeys.h"
#include "ui/BasicModal.h"

#include <functional>

namespace vx {

class InputField;

class UsernameModal : public BasicModal {
 public:
  static constexpr std::string_view UsernameKey = PrefKey::Username;

  std::function<void()> onUsernameSubmit;
  InputField* nameInput = nullptr;

  /// Stores the name (a generated one when the field is empty) and closes.
  void Submit();
  /// Fills the field with a generated name.
  void Randomize();
};

}  // namespace vx
