#pragma once
// A small card about one flag: its name in the player's language over the facts the data has
// (capital, continent, languages, currency, a line about the flag; for a state or province its
// capital and country). Shown on a tap, gone on the next tap on it or when its owner hides it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class GameObject;
class Text;
struct FlagFacts;

class FactsCard : public Component {
 public:
  static constexpr float PopSeconds = 0.25f;
  /// Width, and the height of a card of five lines.
  static constexpr Vec2 Size{900, 600};

  /// Builds a hidden card in `parent`, centred at `position` at its usual height and growing
  /// downwards from there when it has more lines.
  static FactsCard* Build(GameObject* parent, Vec2 position);

  /// The lines the card shows for `facts`, label and value, in order; none without a value.
  static std::vector<std::pair<std::string, std::string>> Lines(const FlagFacts& facts);

  /// Fills the card for the level `assetName` (shown as `englishName` where no translation is)
  /// and pops it in; false, and nothing shown, when the data has no facts for it.
  bool Show(std::string_view assetName, std::string_view englishName);
  void Hide();
  bool IsShown() const;
  /// The level shown, empty while hidden.
  const std::string& Level() const { return level_; }

  // ---- Set by Build ----
  GameObject* panel = nullptr;
  Text* title = nullptr;
  Text* body = nullptr;

 private:
  std::string level_;
};

}  // namespace vx
