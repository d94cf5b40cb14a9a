#pragma once
// A yes-or-no question over a dimmed backdrop: a red header with the question, a line on what
// follows, Cancel and a confirm button. Only the confirm button runs the action; Cancel, the
// close control and a tap on the backdrop leave without it.
#include "ui/BasicModal.h"

#include <functional>
#include <string_view>

namespace vx {

class GameObject;
class Text;

class ConfirmModal : public BasicModal {
 public:
  /// Runs once per confirmation, as the dialog starts to hide.
  std::function<void()> OnConfirm;
  Text* titleLabel = nullptr;
  Text* messageLabel = nullptr;
  GameObject* cancelButton = nullptr;
  GameObject* confirmButton = nullptr;
  GameObject* closeControl = nullptr;

  void OnEnable() override;
  /// Bound to the confirm button; ignored while the dialog is already on its way out.
  void Confirm();
  /// Bound to Cancel, the close control and the backdrop.
  void Cancel();

  /// The dialog, hidden, over the whole of `parent`.
  static ConfirmModal* Build(std::string_view name, GameObject* parent, std::string_view question,
                             std::string_view message, std::string_view confirmText);
};

}  // namespace vx
