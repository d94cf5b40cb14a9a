// Layout of the settings dialog: the switch rows (full screen only where there is a window to
// fill), the privacy and account buttons, the progress reset, the version line and the credits.
// It is laid out with every row shown; the dialog closes up the rows it hides.
#include "gameplay/ColorSymbols.h"
#include "home/CreditsModal.h"
#include "home/HomeLayout.h"
#include "home/SettingsModal.h"
#include "home/ToggleSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/ConfirmModal.h"
#include "ui/UiArt.h"

namespace vx::HomeLayout {

using namespace LayoutKit;

namespace {

ToggleSwitch* BuildRow(std::string_view name, GameObject* panel, std::string_view title, std::string_view icon,
                       float y) {
  GameObject* row = Child(name, panel, {0, y}, {760, 130});
  Picture("Icon", row, icon, {-320, 0}, {110, 110});
  Text* label = Label("Label", row, title, {-40, 0}, {420, 90}, 52, Ink);
  label->alignment = TextAnchor::MiddleLeft;
  GameObject* sw = Child("Switch", row, {270, 0}, {176, 96});
  auto* track = sw->AddComponent<Image>();
  UiArt::Apply(*track, "UI/WhiteRounded", Color::White());
  sw->AddComponent<Button>()->transition = Selectable::Transition::None;
  auto* toggle = sw->AddComponent<ToggleSwitch>();
  toggle->background = track;
  toggle->knob = Picture("Knob", sw, "UI/Toggle_Knob", {0, 0}, {84, 84});
  sw->GetComponent<Button>()->onClick.Add([toggle] { toggle->Toggle(); });
  return toggle;
}

Button* BuildAction(std::string_view name, GameObject* panel, std::string_view sprite, std::string_view title,
                    Vec2 position, Vec2 size) {
  Button* button = SpriteButton(name, panel, sprite, position, size);
  Label("Label", button->gameObject(), title, {0, 6}, {size.x - 40, size.y - 40}, 46);
  return button;
}

}  // namespace

SettingsModal* BuildSettingsModal(GameObject* parent) {
  GameObject* root = Stretched("SettingsModal", parent);
  root->SetActive(false);
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  UiArt::Apply(*backdrop, "UI/White", {0, 0, 0, 0});
  constexpr Vec2 kPanel{920, 1620};
  GameObject* panel = PopupPanel(root, kPanel, "SETTINGS");

  auto* modal = root->AddComponent<SettingsModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->backdropAlpha = 0.6f;

  modal->audioToggle = BuildRow("SoundRow", panel, "Sound", "UI/IconButtons/SoundOn", 580);
  modal->musicToggle = BuildRow("MusicRow", panel, "Music", "UI/IconButtons/MusicOn", 430);
  modal->vibrationToggle = BuildRow("VibrationRow", panel, "Vibration", "UI/IconButtons/VibrationOn", 280);
  modal->colorSymbolsToggle = BuildRow("ColorSymbolsRow", panel, "Colour symbols", "UI/WhiteCircle", 130);
  modal->fullScreenToggle = BuildRow("FullScreenRow", panel, "Full screen", "UI/WhiteCircle", -20);
  modal->fullScreenRow = panel->FindChild("FullScreenRow");
  // Four corners on a round badge in the blue of the other rows' icons.
  if (GameObject* icon = panel->FindChild("FullScreenRow/Icon")) {
    icon->GetComponent<Image>()->color = {0.25f, 0.55f, 0.96f, 1};
    constexpr float kArm = 24, kBar = 8, kAt = 22;
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        const Vec2 corner{sx * kAt, sy * kAt};
        Picture("Corner", icon, "UI/White", {corner.x - sx * (kArm - kBar) / 2, corner.y}, {kArm, kBar});
        Picture("Corner", icon, "UI/White", {corner.x, corner.y - sy * (kArm - kBar) / 2}, {kBar, kArm});
      }
    }
  }
  // One of the symbols on a round badge in the blue of the other rows' icons.
  if (GameObject* icon = panel->FindChild("ColorSymbolsRow/Icon")) {
    icon->GetComponent<Image>()->color = {0.25f, 0.55f, 0.96f, 1};
    Picture("Symbol", icon, "", {0, 0}, {70, 70})->sprite =
        ColorSymbols::Picture(static_cast<int>(ColorSymbols::Shape::Star));
  }

  Button* gdpr = BuildAction("PrivacyOptionsButton", panel, "UI/Buttons/Button_Teal", "PRIVACY OPTIONS", {0, -170},
                             {700, 130});
  gdpr->onClick.Add([modal] { modal->GdprSettings(); });
  modal->gdprSettingsBtn = gdpr->gameObject();
  modal->privacyRowStep = 145;
  modal->fullScreenRowStep = 150;
  BuildAction("PrivacyPolicyButton", panel, "UI/Buttons/Button_Blue", "PRIVACY POLICY", {0, -315}, {700, 130})
      ->onClick.Add([modal] { modal->OpenPrivacyPolicy(); });
  Button* signIn = BuildAction("SignInButton", panel, "UI/Buttons/Button_Green", "SIGN IN", {-180, -460}, {340, 130});
  signIn->onClick.Add([modal] { modal->SignIn(); });
  modal->signInLabel = signIn->gameObject()->FindChild("Label")->GetComponent<Text>();
  BuildAction("SettingsLeaderboardButton", panel, "UI/Buttons/Button_Purple", "RANKING", {180, -460}, {340, 130})
      ->onClick.Add([modal] { modal->Leaderboard(); });
  BuildAction("ResetProgressButton", panel, "UI/Buttons/Button_Red", "RESET PROGRESS", {0, -605}, {700, 130})
      ->onClick.Add([modal] { modal->AskResetProgress(); });
  modal->versionLabel = Label("Version", panel, "", {-190, -730}, {420, 60}, 36, Ink);
  BuildAction("CreditsButton", panel, "UI/Buttons/Button_Blue", "CREDITS", {200, -730}, {340, 120})
      ->onClick.Add([modal] { modal->OpenCredits(); });

  PopupClose(panel, kPanel)->onClick.Add([modal] { modal->Hide(); });

  // Over the settings panel, inside the dialog: it leaves with the settings.
  modal->resetConfirm = ConfirmModal::Build("ResetConfirmModal", root, "Reset all progress?",
                                            "You start again from level 1.<br>Coins, hints and skins stay.", "Reset");
  modal->resetConfirm->OnConfirm = [modal] { modal->ResetProgress(); };
  modal->credits = CreditsModal::Build(root);
  return modal;
}

}  // namespace vx::HomeLayout
