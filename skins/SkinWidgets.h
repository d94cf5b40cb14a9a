#pragma once
// Small makers for the skins screens' layouts on the 1080 x 1920 reference canvas.
#include "platform/core/Math.h"

#include <string_view>

namespace vx {

class Button;
class GameObject;
class Image;
class Text;

namespace SkinWidgets {

inline constexpr Color Ink{0x3b / 255.0f, 0x2f / 255.0f, 0x4f / 255.0f, 1};

GameObject* Child(std::string_view name, GameObject* parent, Vec2 position, Vec2 size);
GameObject* Stretched(std::string_view name, GameObject* parent);
/// An image of the UI art (sliced where the sprite has borders); not a tap target.
Image* Picture(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
               Color tint = Color::White());
/// A centred bold label; not a tap target.
Text* Label(std::string_view name, GameObject* parent, std::string_view text, Vec2 position, Vec2 size,
            float fontSize, Color color = Color::White());
/// A button on a sprite of the UI art, with press feedback.
Button* SpriteButton(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size);

}  // namespace SkinWidgets
}  // namespace vx
