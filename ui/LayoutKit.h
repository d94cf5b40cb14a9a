#pragma once
// Small makers for screen layouts built in code, on the 1080 x 1920 reference canvas with the
// game's art and font.
#include "platform/core/Math.h"

#include <string_view>

namespace vx {

class Button;
class GameObject;
class Image;
class Text;

namespace LayoutKit {

inline constexpr std::string_view FontBold = "Fonts/Quicksand-Bold";
inline constexpr std::string_view FontMedium = "Fonts/Quicksand-Medium";
/// The outline and text colour of the art.
inline constexpr Color Ink{0x3b / 255.0f, 0x2f / 255.0f, 0x4f / 255.0f, 1};
inline constexpr Color Gold{1.0f, 0.82f, 0.30f, 1};

/// An object centred on `position` (from the parent's centre) with `size`.
GameObject* Child(std::string_view name, GameObject* parent, Vec2 position, Vec2 size);
/// A full-size child of `parent`.
GameObject* Stretched(std::string_view name, GameObject* parent);
/// An image of a sprite of the UI art (sliced when it has borders), tinted; not a tap target.
Image* Picture(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
               Color tint = Color::White());
/// A centred bold label; not a tap target.
Text* Label(std::string_view name, GameObject* parent, std::string_view text, Vec2 position, Vec2 size,
            float fontSize, Color color = Color::White());
/// A button on a sprite of the UI art, with press feedback.
Button* SpriteButton(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size);

}  // namespace LayoutKit
}  // namespace vx
