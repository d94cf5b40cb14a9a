#pragma once
// Builders of the home scene's parts on the 1080 x 1920 reference canvas (positions from the
// parent's centre, y up). They only create and wire; behaviour lives in the components.
#include "ui/SortingLayers.h"

#include <string_view>

namespace vx {

class BasicModal;
class GameObject;
class SettingsModal;
class Text;

namespace HomeLayout {

inline constexpr int PageSortingOrder = SortingLayers::Page;
inline constexpr int OverlaySortingOrder = SortingLayers::Overlay;
inline constexpr int NoticeSortingOrder = SortingLayers::Notice;
inline constexpr int ModalSortingOrder = SortingLayers::Modal;

/// The levels page template (registered as "LevelsPage").
GameObject* BuildLevelsPage(GameObject* parent);
/// A hidden notice dialog with a title, a rich-text message and an OK button; `message` gets
/// the message label.
BasicModal* BuildNotice(std::string_view name, GameObject* parent, std::string_view title, std::string_view text,
                        Text** message);
/// The hidden settings dialog.
SettingsModal* BuildSettingsModal(GameObject* parent);

}  // namespace HomeLayout
}  // namespace vx
