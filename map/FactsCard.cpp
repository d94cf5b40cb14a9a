#include "map/FactsCard.h"

#include "levels/FlagCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <algorithm>

namespace vx {

using namespace LayoutKit;

namespace {

/// The labels' colour: lighter than the values they name.
constexpr std::string_view LabelColour = "#7A6E8C";
constexpr float BodyTop = 160;
constexpr float LineHeight = 62;
constexpr float BottomPadding = 60;

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

}  // namespace

FactsCard* FactsCard::Build(GameObject* parent, Vec2 position) {
  // Hung from its top edge: a card with more lines grows downwards.
  GameObject* root = Child("FactsCard", parent, position + Vec2{0, Size.y / 2}, Size);
  root->transform().pivot = {0.5f, 1};
  auto* card = root->AddComponent<FactsCard>();
  UiArt::Apply(*root->AddComponent<Image>(), "UI/Panels/Panel", Color::White());
  // The whole card is its own close button.
  Button* close = root->AddComponent<Button>();
  close->transition = Selectable::Transition::None;
  close->onClick.Add([card] {
    AudioManager::Instance()->PlayBackButton();
    card->Hide();
  });
  // Laid out from the top: the card grows down with its lines.
  const Vec2 top{0.5f, 1};
  Picture("Icon", root, "UI/Icons/Info", {-Size.x / 2 + 90, -90}, {84, 84}, Ink)->transform().anchorMin = top;
  Picture("Close", root, "UI/Icons/Close", {Size.x / 2 - 80, -80}, {64, 64}, Ink)->transform().anchorMin = top;
  card->title = Label("Title", root, "", {0, -92}, {Size.x - 320, 100}, 60, Ink, FontBold, TextFit::Shrink);
  card->body = Label("Body", root, "", {0, -BodyTop}, {Size.x - 110, LineHeight}, 44, Ink, FontMedium, TextFit::Shrink);
  card->body->alignment = TextAnchor::UpperLeft;
  for (GameObject* o : {card->title->gameObject(), card->body->gameObject(), root->FindChild("Icon"),
                        root->FindChild("Close")}) {
    RectTransform& t = o->transform();
    t.anchorMin = t.anchorMax = top;
    t.pivot = {0.5f, o == card->body->gameObject() ? 1.0f : 0.5f};
  }
  card->body->lineSpacing = 1.15f;
  card->panel = root;
  root->SetActive(false);
  return card;
}

std::vector<std::pair<std::string, std::string>> FactsCard::Lines(const FlagFacts& f) {
  std::vector<std::pair<std::string, std::string>> out;
  auto add = [&out](std::string label, const std::string& value) {
    if (!value.empty()) out.emplace_back(std::move(label), value);
  };
  add("Capital", f.capital);
  add("Continent", f.continent);
  add(f.languages.size() > 1 ? "Languages" : "Language", Join(f.languages));
  add("Currency", f.currency);
  if (!f.type.empty() && !f.country.empty()) add(f.type + " of", f.country);
  add("Flag", f.flag);
  return out;
}

bool FactsCard::Show(std::string_view assetName, std::string_view englishName) {
  FlagCatalogue& catalogue = FlagCatalogue::Current();
  const FlagFacts* facts = catalogue.Facts(assetName);
  if (!facts) return false;
  level_ = std::string(assetName);
  if (title) title->text = catalogue.Name(assetName, englishName);
  if (body) {
    std::string text;
    for (const auto& [label, value] : Lines(*facts)) {
      if (!text.empty()) text += "\n";
      text += "<color=" + std::string(LabelColour) + ">" + label + "</color>  " + value;
    }
    body->text = text;
    // As tall as its lines, a long list of languages wrapping onto more.
    const float lines = static_cast<float>(std::max<std::size_t>(1, Lines(*facts).size()));
    const float size = body->fontSize;
    body->resizeTextForBestFit = false;
    const float height = std::max(lines * LineHeight, body->PreferredSize().y + 8);
    body->resizeTextForBestFit = true;
    body->fontSize = size;
    body->transform().sizeDelta.y = height;
    transform().sizeDelta.y = BodyTop + height + BottomPadding;
  }
  GameObject* obj = gameObject();
  Tween::Kill(obj);
  obj->SetActive(true);
  obj->SetAsLastSibling();
  obj->transform().localScale = {0.6f, 0.6f, 1};
  Tween::DOScale(obj, 1, PopSeconds).SetEase(Ease::OutBack);
  return true;
}

void FactsCard::Hide() {
  level_.clear();
  Tween::Kill(gameObject());
  gameObject()->SetActive(false);
}

bool FactsCard::IsShown() const { return gameObject()->activeSelf(); }

}  // namespace vx
