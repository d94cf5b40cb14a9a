#pragma once
// A message with one button. The button runs the given action, then hides the pop-up (it stays
// in the scene, inactive, and goes with it).
#include "ui/Popup.h"

#include <functional>

namespace vx {

class SingleChoicePopup : public Popup<SingleChoicePopupParameters> {
 public:
  /// Resource name of the template PopupFactory builds.
  static constexpr std::string_view TemplateName = "Popups/SingleChoicePopup";

  Text* buttonText = nullptr;

  void Init(const SingleChoicePopupParameters& parameters) override;
  /// Bound to the pop-up's button.
  void PerformButtonAction();

  /// Registers the template's builder with the resource store (again is harmless).
  static void RegisterTemplate();

 private:
  std::function<void()> onButtonClick_;
};

}  // namespace vx
