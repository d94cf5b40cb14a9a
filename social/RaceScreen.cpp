// Layout of the race's pieces. Behaviour lives in the components; this only creates and wires.
#include "social/RaceScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "social/MPFinishMenu.h"
#include "social/MPProgressBar.h"
#include "social/MPUserEntry.h"
#include "social/MatchFoundModal.h"
#include "social/MultiplayerBot.h"
#include "social/MultiplayerController.h"
#include "social/RaceSession.h"
#include "social/UsernameModal.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

constexpr float kTrackWidth = 720;
constexpr Color kDotGrey{0.78f, 0.82f, 0.90f, 1};
constexpr Color kGreen{0x3e / 255.0f, 0xc4 / 255.0f, 0x6d / 255.0f, 1};
constexpr Color kRed{1.0f, 0x5a / 255.0f, 0x66 / 255.0f, 1};

/// A child placed from its parent's left edge, centred vertically.
GameObject* FromLeft(std::string_view name, GameObject* parent, float x, float y, Vec2 size) {
  GameObject* obj = Child(name, parent, {x, y}, size, {0, 0.5f});
  return obj;
}

GameObject* PopMarker(std::string_view name, GameObject* icon, std::string_view glyph, Color colour) {
  // Behind the icon at rest; it pops out below it.
  GameObject* marker = Picture(name, icon, "UI/WhiteCircle", {0, MPProgressBar::PopRestY}, {58, 58}, colour)->gameObject();
  Picture("Glyph", marker, glyph, {0, -6}, {36, 36});
  marker->SetAsFirstSibling();
  return marker;
}

MPProgressBar* BuildTrack(GameObject* root, float y) {
  GameObject* track = Child("RaceTrack", root, {0, y}, {kTrackWidth, 40});
  auto* bar = track->AddComponent<MPProgressBar>();
  Picture("Frame", track, "UI/Progress_Frame", {0, 0}, {kTrackWidth + 36, 52});
  Label("You", track, "YOU", {-kTrackWidth / 2 - 40, 52}, {140, 50}, 34, Ink, FontBold);

  Image* fill = Picture("Fill", track, "UI/Progress_Fill", {0, 0}, {0, 38});
  fill->transform().anchorMin = fill->transform().anchorMax = {0, 0.5f};
  fill->transform().pivot = {0, 0.5f};
  bar->progressFill = fill;

  const int stops = MultiplayerController::Stops;
  for (int i = 0; i < stops; ++i) {
    const float x = kTrackWidth * static_cast<float>(i) / static_cast<float>(stops - 1);
    GameObject* stop = FromLeft("Stop_" + std::to_string(i), track, x, 0, {10, 10});
    Picture("Dot", stop, "UI/WhiteCircle", {0, 0}, {34, 34}, kDotGrey);
    Image* green = Picture("Reached", stop, "UI/WhiteCircle", {0, 0}, {34, 34}, kGreen);
    green->SetAlpha(0);
    bar->stops.push_back(stop);
    bar->greenDots.push_back(green);
  }

  GameObject* finish = FromLeft("Finish", track, kTrackWidth, 0, {84, 84});
  Picture("Trophy", finish, "UI/Trophy", {0, 0}, {84, 84})->preserveAspect = true;
  bar->finishIcon = finish;

  GameObject* icon = FromLeft("BotIcon", track, 0, -MPProgressBar::IconDrop, {72, 72});
  bar->winAction = PopMarker("WinAction", icon, "UI/Icons/Check", kGreen);
  bar->loseAction = PopMarker("LoseAction", icon, "UI/Icons/Close", kRed);
  Picture("Avatar", icon, "UI/Buttons/Circle_Orange", {0, 0}, {72, 72});
  Picture("Glyph", icon, "UI/Icons/Star", {0, 2}, {40, 40});
  bar->icon = icon;
  return bar;
}

MPUserEntry* BuildUserEntry(std::string_view name, GameObject* parent, Vec2 position) {
  GameObject* obj = Child(name, parent, position, {720, 150});
  auto* entry = obj->AddComponent<MPUserEntry>();
  entry->canvasGroup = obj->AddComponent<CanvasGroup>();
  entry->bgImage = Picture("Background", obj, "UI/Panels/Card", {0, 0}, {720, 150});
  entry->bgVariants = {UiArt::Load("UI/Panels/SkinSlot_Selected"), UiArt::Load("UI/Panels/Card")};
  entry->iconImage = Picture("Icon", obj, "UI/Buttons/Circle_Blue", {-270, 6}, {110, 110});
  entry->iconImage->preserveAspect = true;
  entry->iconVariants = {UiArt::Load("UI/Medal_Gold"), UiArt::Load("UI/Medal_Silver")};
  entry->nameLabel = Label("Name", obj, "", {60, 6}, {500, 90}, 50, Ink, FontBold, TextFit::Shrink);
  entry->nameLabel->alignment = TextAnchor::MiddleLeft;
  return entry;
}

/// A dialog's frame: dim backdrop and the pop-ups' panel with its title on the ribbon.
GameObject* ModalFrame(Vec2 size, std::string_view title, BasicModal& modal) {
  GameObject* obj = modal.gameObject();
  auto* backdrop = FullScreen("Backdrop", obj)->AddComponent<Image>();
  backdrop->color = {0, 0, 0, 0};
  GameObject* panel = PopupPanel(obj, size, title);
  modal.backdrop = backdrop;
  modal.modal = panel;
  return panel;
}

UsernameModal* BuildUsernameModal(GameObject* root) {
  GameObject* obj = Stretched("UsernameModal", root);
  obj->SetActive(false);
  auto* modal = obj->AddComponent<UsernameModal>();
  GameObject* panel = ModalFrame({900, 760}, "YOUR RACE NAME", *modal);
  Label("Message", panel, "Other racers will see this name", {0, 170}, {800, 80}, 44, Ink, FontMedium, TextFit::Shrink);

  GameObject* field = Picture("NameInput", panel, "UI/Panels/Inner", {-60, 40}, {620, 130})->gameObject();
  field->GetComponent<Image>()->raycastTarget = true;
  auto* input = field->AddComponent<InputField>();
  input->characterLimit = 20;
  input->contentType = InputField::ContentType::Alphanumeric;
  input->textComponent = Label("Text", field, "", {0, 0}, {570, 100}, 52, Ink, FontBold, TextFit::Shrink);
  Text* hint = Label("Placeholder", field, "Your name", {0, 0}, {570, 100}, 52, {Ink.r, Ink.g, Ink.b, 0.4f}, FontMedium);
  input->placeholder = hint;
  modal->nameInput = input;

  Button* dice = SpriteButton("RandomizeButton", panel, "UI/Buttons/Circle_Purple", {320, 40}, {130, 130}, Press::Squeeze);
  Picture("Icon", dice->gameObject(), "UI/Icons/Refresh", {0, 4}, {72, 72});
  dice->onClick.Add([modal] { modal->Randomize(); });

  Button* submit = SpriteButton("SubmitButton", panel, "UI/Buttons/Button_Green", {0, -200}, {460, 150}, Press::TintAndSqueeze);
  Label("Label", submit->gameObject(), "RACE!", {0, 6}, {400, 110}, 64, Color::White(), FontBold, TextFit::Shrink);
  submit->onClick.Add([modal] { modal->Submit(); });
  return modal;
}

MatchFoundModal* BuildMatchFoundModal(GameObject* root) {
  GameObject* obj = Stretched("MatchFoundModal", root);
  obj->SetActive(false);
  auto* modal = obj->AddComponent<MatchFoundModal>();
  GameObject* panel = Child("Panel", obj, {0, 0}, {900, 900});
  auto* backdrop = FullScreen("Backdrop", obj)->AddComponent<Image>();
  backdrop->color = {0, 0, 0, 0};
  backdrop->gameObject()->SetAsFirstSibling();
  UiArt::Apply(*panel->AddComponent<Image>(), UiArt::Panel, Color::White());
  // The title ribbon spans the panel less its width offset, which grows as the modal opens.
  GameObject* title = Picture("Title", panel, "UI/Ribbon_Purple", {0, 430}, {-80, 190})->gameObject();
  title->transform().anchorMin = {0, 0.5f};
  title->transform().anchorMax = {1, 0.5f};
  Text* label = Label("Label", title, "MATCH FOUND!", {0, 14}, {560, 100}, 62, Color::White(), FontBold, TextFit::Shrink);
  label->transform().anchorMin = label->transform().anchorMax = {0.5f, 0.5f};
  modal->titleRt = title;
  modal->enemyEntry = BuildUserEntry("EnemyEntry", panel, {0, 170});
  modal->enemyEntry->bgImage->sprite = modal->enemyEntry->bgVariants[1];
  modal->enemyEntry->iconImage->sprite = UiArt::Load("UI/Buttons/Circle_Orange");
  Picture("Glyph", modal->enemyEntry->iconImage->gameObject(), "UI/Icons/Star", {0, 3}, {60, 60});
  modal->selfEntry = BuildUserEntry("SelfEntry", panel, {0, -260});
  modal->selfEntry->bgImage->sprite = modal->selfEntry->bgVariants[0];
  modal->selfEntry->iconImage->sprite = UiArt::Load("UI/Buttons/Circle_Green");
  Picture("Glyph", modal->selfEntry->iconImage->gameObject(), "UI/Icons/Play", {4, 3}, {60, 60});
  GameObject* vs = Picture("VsImage", panel, "UI/Buttons/Circle_Red", {0, -45}, {150, 150})->gameObject();
  vs->AddComponent<CanvasGroup>();
  Label("Label", vs, "VS", {0, 6}, {130, 90}, 60, Color::White(), FontBold);
  modal->vsImage = vs;
  modal->backdrop = backdrop;
  modal->modal = panel;
  return modal;
}

MPFinishMenu* BuildFinishMenu(GameObject* root) {
  GameObject* obj = Stretched("FinishMenu", root);
  obj->SetActive(false);
  auto* menu = obj->AddComponent<MPFinishMenu>();
  menu->canvasGroup = obj->AddComponent<CanvasGroup>();
  auto* dim = FullScreen("Backdrop", obj)->AddComponent<Image>();
  dim->color = {0.05f, 0.04f, 0.09f, 0.6f};
  GameObject* panel = PopupPanel(obj, {920, 1000}, "RACE OVER", &menu->titleLabel);
  GameObject* points = Child("Points", panel, {0, 230}, {500, 160});
  Picture("Trophy", points, "UI/Trophy", {-100, 0}, {140, 140})->preserveAspect = true;
  menu->pointsLabel = Label("Label", points, "", {70, 0}, {220, 150}, 110, Ink, FontBold);
  menu->userEntries = {BuildUserEntry("WinnerEntry", panel, {0, 40}), BuildUserEntry("LoserEntry", panel, {0, -140})};
  Button* next = SpriteButton("MainMenuButton", panel, "UI/Buttons/Button_Green", {0, -370}, {520, 160}, Press::TintAndSqueeze);
  Label("Label", next->gameObject(), "CONTINUE", {0, 6}, {460, 110}, 62, Color::White(), FontBold, TextFit::Shrink);
  next->onClick.Add([menu] { menu->MainMenu(); });
  return menu;
}

}  // namespace

RaceScreen BuildRaceScreen(GameObject* root, float trackY) {
  RaceScreen out;
  out.track = BuildTrack(root, trackY);

  GameObject* controllerObj = Child("MultiplayerController", root, {0, 0}, {10, 10});
  controllerObj->SetActive(false);  // the race starts the bot when it begins
  auto* controller = controllerObj->AddComponent<MultiplayerController>();
  controller->progressBar = out.track;
  controller->botPrefab = [](GameObject* parent) {
    return GameObject::Create("MultiplayerBot", parent)->AddComponent<MultiplayerBot>();
  };

  auto* session = root->AddComponent<RaceSession>();
  session->controller = controller;
  session->progressBar = out.track;
  session->finishMenu = BuildFinishMenu(root);
  session->matchFoundModal = BuildMatchFoundModal(root);
  session->usernameModal = BuildUsernameModal(root);
  out.session = session;
  return out;
}

}  // namespace vx
