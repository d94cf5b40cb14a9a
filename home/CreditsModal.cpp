#include "home/CreditsModal.h"

#include "levels/JsonReader.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

namespace vx {

namespace {
constexpr std::size_t kMaxSections = 64;
constexpr std::size_t kMaxChars = 4000;
constexpr float kWidth = 760, kGap = 24, kPadding = 20;
}  // namespace

std::vector<CreditsModal::Section> CreditsModal::LoadSections() {
  std::vector<Section> out;
  auto doc = JsonReader::LoadAsset("Credits", Asset);
  if (!doc) return out;
  JsonReader reader;
  const auto* sections = reader.Array(*doc, "sections");
  if (sections) {
    for (const auto& entry : *sections) {
      if (out.size() >= kMaxSections) break;
      if (!entry.is_object()) continue;
      Section s{reader.Text(entry, "title", ""), reader.Text(entry, "text", "")};
      if (s.title.size() > kMaxChars || s.text.size() > kMaxChars) continue;
      if (!s.title.empty() || !s.text.empty()) out.push_back(std::move(s));
    }
  }
  if (out.empty()) Log::Warning("[Credits] malformed asset {}.json: no sections", Asset);
  return out;
}

void CreditsModal::OnEnable() { gameObject()->SetAsLastSibling(); }

void CreditsModal::Hide() {
  if (IsActive() && !willDismiss()) AudioManager::Instance()->PlayBackButton();
  BasicModal::Hide();
}

using namespace LayoutKit;

CreditsModal* CreditsModal::Build(GameObject* parent) {
  GameObject* root = Stretched("CreditsModal", parent);
  root->SetActive(false);
  auto* modal = root->AddComponent<CreditsModal>();
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  UiArt::Apply(*backdrop, "UI/White", {0, 0, 0, 0});
  GameObject* panel = Child("Panel", root, {0, 0}, {920, 1470});
  auto* panelImage = panel->AddComponent<Image>();
  UiArt::Apply(*panelImage, "UI/Panels/Panel", Color::White());
  panelImage->raycastTarget = true;
  GameObject* ribbon = Picture("Title", panel, "UI/Ribbon_Blue", {0, 715}, {780, 210})->gameObject();
  Label("Label", ribbon, "CREDITS", {0, 14}, {560, 100}, 66);
  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->backdropAlpha = 0.6f;

  const Vec2 view{kWidth + 2 * kPadding, 1220};
  GameObject* viewport = Child("Viewport", panel, {0, -40}, view);
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Child("Content", viewport, {0, 0}, {view.x, 0});
  content->transform().anchorMin = content->transform().anchorMax = {0.5f, 1};
  content->transform().pivot = {0.5f, 1};
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  modal->content = content;

  std::vector<Section> sections = LoadSections();
  if (sections.empty()) sections.push_back({"Licences", "The full notices come with the game, in its copyright file."});
  // Each label is as tall as its wrapped text: laid out top down from the content's top edge.
  float y = -kPadding;
  auto place = [&](Text* label) {
    label->gameObject()->transform().anchorMin = label->gameObject()->transform().anchorMax = {0.5f, 1};
    label->horizontalOverflow = Text::Wrap::Wrap;
    label->alignment = TextAnchor::UpperLeft;
    // Room for the descenders of the last line, which a font drawn at a small output size
    // may set a little lower than the layout at the reference size says.
    const float h = label->preferredHeight() + 0.6f * label->fontSize;
    label->gameObject()->transform().sizeDelta.y = h;
    label->gameObject()->transform().anchoredPosition.y = y - h / 2;
    y -= h;
  };
  for (const auto& s : sections) {
    if (!s.title.empty()) {
      place(Label("Heading", content, s.title, {0, 0}, {kWidth, 60}, 46, Ink, FontBold, TextFit::Overflow));
      y -= kGap / 3;
    }
    if (!s.text.empty()) {
      place(Label("Text", content, s.text, {0, 0}, {kWidth, 60}, 36, Ink, FontMedium, TextFit::Overflow));
    }
    y -= kGap;
  }
  content->transform().sizeDelta.y = -y + kPadding;

  Button* close = SpriteButton("CloseButton", panel, "UI/IconButtons/Close", {400, 675}, {140, 140});
  BackControl::Mark(close)->onClick.Add([modal] { modal->Hide(); });
  return modal;
}

}  // namespace vx
