#include "map/MapOverview.h"

#include "levels/FlagCatalogue.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "map/MapController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace vx {

std::vector<ContinentCount> MapOverview::Count(const MapController& map) {
  std::vector<ContinentCount> out;
  if (!map.levels) return out;
  const int finished = map.FinishedLevels();
  const auto& list = map.levels->list;
  FlagCatalogue& catalogue = FlagCatalogue::Current();
  if (map.packMap) {
    const auto& pack = LevelService::Instance()->activeFlagPack();
    ContinentCount all{pack ? catalogue.PackTitle(*pack) : std::string("Flags"), 0, static_cast<int>(list.size())};
    all.painted = std::clamp(finished, 0, all.total);
    out.push_back(all);
    return out;
  }
  for (std::size_t k = 0; k < list.size(); ++k) {
    const FlagFacts* facts = catalogue.Facts(map.levels->AssetName(static_cast<int>(k)));
    const std::string name = facts && !facts->continent.empty() ? facts->continent : "Other";
    auto it = std::find_if(out.begin(), out.end(), [&](const ContinentCount& c) { return c.name == name; });
    if (it == out.end()) it = out.insert(out.end(), ContinentCount{name, 0, 0});
    ++it->total;
    if (static_cast<int>(k) < finished) ++it->painted;
  }
  return out;
}

void MapOverview::Fill(const MapController& map) {
  rows_ = Count(map);
  if (!counts) return;
  // One column when there is one count, else two filled row by row.
  const bool two = countsRight && rows_.size() > 1;
  const bool split = numbers && numbersRight;
  std::string column[2], digits[2];
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::size_t c = two ? i % 2 : 0;
    if (!column[c].empty()) {
      column[c] += "\n";
      digits[c] += "\n";
    }
    if (split) {
      column[c] += rows_[i].name;
      digits[c] += fmt::format("<b>{}</b>/{}", rows_[i].painted, rows_[i].total);
    } else {
      column[c] += fmt::format("{}  <b>{}</b>/{}", rows_[i].name, rows_[i].painted, rows_[i].total);
    }
  }
  counts->text = column[0];
  if (countsRight) countsRight->text = column[1];
  if (split) {
    numbers->text = digits[0];
    numbersRight->text = digits[1];
  }
  const std::size_t perColumn = two ? (rows_.size() + 1) / 2 : rows_.size();
  const float lines = static_cast<float>(std::max<std::size_t>(1, perColumn));
  for (Text* t : {counts, countsRight, numbers, numbersRight}) {
    if (t) t->transform().sizeDelta.y = lines * LineHeight;
  }
  if (two && !split) {
    counts->transform().anchoredPosition.x = -transform().sizeDelta.x / 4;
    countsRight->transform().anchoredPosition.x = transform().sizeDelta.x / 4;
  }
  // The panel fits its lines under its title.
  transform().sizeDelta.y = 130 + lines * LineHeight + 40;
}

void MapOverview::SetShown(float alpha) {
  if (group) group->alpha = alpha;
  gameObject()->SetActive(alpha > 0.001f);
}

}  // namespace vx
