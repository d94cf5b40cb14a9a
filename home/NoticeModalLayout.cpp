#include "home/HomeLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/BasicModal.h"
#include "ui/UiArt.h"

#include <string>

namespace vx::HomeLayout {

using namespace LayoutKit;

BasicModal* BuildNotice(std::string_view name, GameObject* parent, std::string_view title, std::string_view text,
                        Text** message) {
  GameObject* root = Stretched(name, parent);
  root->SetActive(false);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = NoticeSortingOrder;
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  UiArt::Apply(*backdrop, "UI/White", {0, 0, 0, 0});

  GameObject* panel = PopupPanel(root, {880, 640}, title);
  Picture("Icon", panel, "UI/IconButtons/Explore", {0, 125}, {160, 160});
  Text* label = Label("Message", panel, text, {0, -50}, {760, 180}, 50, Ink);
  label->horizontalOverflow = Text::Wrap::Wrap;
  if (message) *message = label;

  auto* modal = root->AddComponent<BasicModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  Button* ok = SpriteButton("CloseButton", panel, "UI/Buttons/Button_Green", {0, -230}, {420, 150});
  Label("Label", ok->gameObject(), "OK", {0, 6}, {300, 100}, 60);
  BackControl::Mark(ok)->onClick.Add([modal] { modal->Hide(); });
  return modal;
}

}  // namespace vx::HomeLayout
