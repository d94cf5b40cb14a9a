#include "gameplay/ColorSymbolMarks.h"

#include "gameplay/ColorSymbols.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "levels/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace vx {

ColorSymbolMarks* ColorSymbolMarks::Attach(FlagController& flag, const LevelData& level) {
  // Beside the regions, so that the marks follow the flag's zoom.
  GameObject* host = flag.dyeAreas.empty() ? flag.gameObject() : flag.dyeAreas.front()->gameObject()->parent();
  GameObject* root = GameObject::Create("Symbols", host);
  root->transform().StretchToParent();
  auto* marks = root->AddComponent<ColorSymbolMarks>();
  marks->flag_ = &flag;
  marks->levelColors_ = level.colors;
  const auto& areas = level.flagPrefab.dyeAreas;
  for (std::size_t i = 0; i < flag.dyeAreas.size(); ++i) {
    GameObject* obj = GameObject::Create("Symbol_" + std::to_string(i), root);
    RectTransform& t = obj->transform();
    // At the region's tap point, the centre of the largest disc inside it.
    t.anchorMin = t.anchorMax = {0, 1};
    t.pivot = {0.5f, 0.5f};
    const float radius = i < areas.size() ? areas[i].tapRadius : MinSize / 2;
    const float size = std::clamp(radius * 1.7f, MinSize, MaxSize);
    t.sizeDelta = {size, size};
    if (i < areas.size()) t.anchoredPosition = {areas[i].tap.x, -areas[i].tap.y};
    auto* image = obj->AddComponent<Image>();
    image->raycastTarget = false;
    image->color = {1, 1, 1, Faint};
    obj->SetActive(false);
    marks->marks_.push_back(image);
  }
  marks->shown_.assign(marks->marks_.size(), -1);
  return marks;
}

void ColorSymbolMarks::LateUpdate() {
  if (!flag_) return;
  for (std::size_t i = 0; i < marks_.size() && i < flag_->dyeAreas.size(); ++i) {
    const DyeArea* area = flag_->dyeAreas[i];
    const int symbol = area && area->Filled() ? ColorSymbols::SymbolOf(levelColors_, area->Color()) : -1;
    if (symbol == shown_[i]) continue;
    shown_[i] = symbol;
    marks_[i]->sprite = ColorSymbols::Picture(symbol);
    marks_[i]->gameObject()->SetActive(symbol >= 0);
  }
}

}  // namespace vx
