#include "ui/PopupFactory.h"

#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "ui/SingleChoicePopup.h"

namespace vx {

SingleChoicePopup* PopupFactory::CreateSingleChoicePopup(std::string title, std::string content,
                                                         std::string buttonText,
                                                         std::function<void()> onButtonClick,
                                                         GameObject* parent) {
  SingleChoicePopupParameters parameters(std::move(title), std::move(content),
                                         std::move(buttonText), std::move(onButtonClick));
  auto& store = ResourceStore::Instance();
  if (!store.HasTemplate(SingleChoicePopup::TemplateName)) SingleChoicePopup::RegisterTemplate();
  GameObject* copy = store.Instantiate(SingleChoicePopup::TemplateName, parent);
  if (!copy) return nullptr;
  auto* popup = copy->GetComponent<SingleChoicePopup>();
  if (!popup) {
    Log::Error("[PopupFactory] template {} has no SingleChoicePopup", SingleChoicePopup::TemplateName);
    return nullptr;
  }
  popup->Init(parameters);
  return popup;
}

}  // namespace vx
