#pragma once
// The two makers every layout built in code starts from. The game's own kit (ui/LayoutKit) adds
// its art and font on top; the device layers' overlays use these as they are.
#include "platform/core/Math.h"

#include <string_view>

namespace vx {

class GameObject;
class Text;

namespace UiBuild {

/// A child of `parent` at `position` from the anchor point (the parent's centre by default).
GameObject* Child(std::string_view name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
/// A centred label in the Text default font, wrapped; not a tap target.
Text* Label(std::string_view name, GameObject* parent, Vec2 position, Vec2 size, float fontSize, Color color);

}  // namespace UiBuild
}  // namespace vx
