#pragma once
// The credits: where the content came from and under which licence, read from the "Credits"
// asset (a list of sections, each a title and a paragraph) into a scrolling panel. Opened from
// the settings; an unreadable asset leaves a line pointing at the installed notices.
#include "ui/BasicModal.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class GameObject;

class CreditsModal : public BasicModal {
 public:
  static constexpr std::string_view Asset = "Credits";
  struct Section {
    std::string title;
    std::string text;
  };

  /// The asset's sections; empty (with one log line) when it cannot be read.
  static std::vector<Section> LoadSections();
  /// The dialog, hidden, as a child of `parent`, its sections laid out in a scroll view.
  static CreditsModal* Build(GameObject* parent);

  void OnEnable() override;
  void Hide() override;

  /// The scroll view's content: the sections' titles and paragraphs, top down.
  GameObject* content = nullptr;
};

}  // namespace vx
