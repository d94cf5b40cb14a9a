#pragma once
// Base of the pop-ups made from templates: a title and a content label filled by Init.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/PopupParameters.h"

#include <type_traits>

namespace vx {

template <class T>
class Popup : public Component {
  static_assert(std::is_base_of_v<PopupParameters, T>);

 public:
  /// Set by the template's builder.
  Text* title = nullptr;
  Text* content = nullptr;

  void Awake() override { popupObject_ = gameObject(); }

  virtual void Init(const T& parameters) {
    if (title) title->text = parameters.Title();
    if (content) content->text = parameters.Content();
  }
  /// Destroys the pop-up's object.
  void Close() { GameObject::Destroy(popupObject_); }

 protected:
  GameObject* popupObject_ = nullptr;
};

}  // namespace vx
