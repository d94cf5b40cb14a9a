#pragma once
// What the whole map shows when zoomed out: for the world, how many flags of each continent are
// painted; for a pack's map, how many of the pack's.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace vx {

class CanvasGroup;
class MapController;
class Text;

struct ContinentCount {
  std::string name;
  int painted = 0;
  int total = 0;
};

class MapOverview : public Component {
 public:
  /// Canvas units of one line of counts.
  static constexpr float LineHeight = 40;

  // ---- Set by the scene builder ----
  CanvasGroup* group = nullptr;
  Text* title = nullptr;
  /// Two columns of counts, filled row by row: the names flush left and, when given, the
  /// numbers flush right in labels of their own, so that both line up.
  Text* counts = nullptr;
  Text* countsRight = nullptr;
  Text* numbers = nullptr;
  Text* numbersRight = nullptr;

  /// The levels of `map`'s list by continent (the facts' own), in the order the list first
  /// meets them, with those of its finished levels counted as painted; one entry, named after
  /// the pack, on a pack's map. Levels without facts count under "Other".
  static std::vector<ContinentCount> Count(const MapController& map);
  /// Fills the panel from `map`.
  void Fill(const MapController& map);
  /// Opacity 0 (hidden) to 1; not a tap target at any opacity.
  void SetShown(float alpha);

  const std::vector<ContinentCount>& Shown() const { return rows_; }

 private:
  std::vector<ContinentCount> rows_;
};

}  // namespace vx
