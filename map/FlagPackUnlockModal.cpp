#include "map/FlagPackUnlockModal.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "levels/FlagPack.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <algorithm>
#include <string_view>

namespace vx {

void FlagPackUnlockModal::PrepareAndShowWithCoin(std::shared_ptr<FlagPack> unlocked) {
  pack = std::move(unlocked);
  if (!pack) return;
  if (confettiObj) confettiObj->SetActive(true);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  auto& owned = GameManager::GameData().OwnedPacks;
  if (std::find(owned.begin(), owned.end(), pack->id) == owned.end()) owned.push_back(pack->id);
  DataManager::Save();
  if (rebuild) rebuild();
  Hide();
}

using namespace LayoutKit;

namespace {

constexpr Vec2 kPanel{880, 860};

/// Backdrop and the pop-ups' panel with its ribbon title.
GameObject* Frame(GameObject* root, std::string_view title, Image*& backdrop) {
  backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  UiArt::Apply(*backdrop, "UI/White", {0, 0, 0, 0});
  return PopupPanel(root, kPanel, title);
}

/// The pack's picture in a rounded frame, clear of the ribbon above and the message below.
Image* Thumbnail(GameObject* panel) {
  GameObject* frame = Picture("ThumbnailFrame", panel, "UI/Panels/Inner", {0, 130}, {300, 300})->gameObject();
  Image* picture = Picture("Thumbnail", frame, "", {0, 0}, {264, 264});
  picture->preserveAspect = true;
  return picture;
}

Button* WideButton(std::string_view name, GameObject* panel, std::string_view sprite, std::string_view text,
                   std::string_view icon) {
  Button* button = SpriteButton(name, panel, sprite, {0, -300}, {500, 150}, Press::Scale);
  const float textX = icon.empty() ? 0.0f : 40.0f;
  if (!icon.empty()) Picture("Icon", button->gameObject(), icon, {-150, 6}, {84, 84});
  Label("Label", button->gameObject(), text, {textX, 6}, {icon.empty() ? 440.0f : 300.0f, 110}, 56, Color::White(),
        FontBold, TextFit::Shrink);
  return button;
}

}  // namespace

FlagPackUnlockModal* FlagPackUnlockModal::Build(GameObject* parent, Button*& ok) {
  GameObject* root = Stretched("FlagPackUnlockModal", parent);
  Image* backdrop = nullptr;
  GameObject* panel = Frame(root, "UNLOCKED!", backdrop);
  Picture("Icon", panel, "UI/Icons/Check", {0, 130}, {200, 200}, {0.36f, 0.80f, 0.42f, 1});
  Label("Message", panel, "Your new flag pack is ready.", {0, -110}, {760, 130}, 48, Ink, FontBold, TextFit::Shrink);
  ok = WideButton("Button", panel, "UI/Buttons/Button_Green", "OK", {});
  auto* modal = root->AddComponent<FlagPackUnlockModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  root->SetActive(false);
  return modal;
}

BasicModal* FlagPackUnlockModal::BuildRewardedOffer(GameObject* parent, Image*& thumbnail, Button*& watch) {
  GameObject* root = Stretched("FlagPackUnlockRvModal", parent);
  Image* backdrop = nullptr;
  GameObject* panel = Frame(root, "UNLOCK PACK", backdrop);
  thumbnail = Thumbnail(panel);
  Label("Message", panel, "Watch a video<br>to unlock this pack", {0, -110}, {760, 130}, 48, Ink, FontBold,
        TextFit::Shrink);
  watch = WideButton("Button", panel, "UI/Buttons/Button_Orange", "WATCH", "UI/Icons/Video");
  auto* modal = root->AddComponent<BasicModal>();
  PopupClose(panel, kPanel)->onClick.Add([modal] {
    AudioManager::Instance()->PlayBackButton();
    modal->Hide();
  });
  modal->backdrop = backdrop;
  modal->modal = panel;
  root->SetActive(false);
  return modal;
}

}  // namespace vx
