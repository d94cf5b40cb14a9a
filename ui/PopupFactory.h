#pragma once
#include <functional>
#include <string>

namespace vx {

class GameObject;
class SingleChoicePopup;

class PopupFactory {
 public:
  /// Builds "Popups/SingleChoicePopup" under `parent` and fills it; null (logged) when the
  /// template cannot be built.
  static SingleChoicePopup* CreateSingleChoicePopup(std::string title, std::string content,
                                                    std::string buttonText,
                                                    std::function<void()> onButtonClick,
                                                    GameObject* parent);
};

}  // namespace vx
