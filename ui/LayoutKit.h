#pragma once
// Small makers for screen layouts built in code, with the game's art and font. A screen is laid
// out on the 1080 x 1920 design canvas and holds on any canvas from 1080 x 2640 (a 22:9 phone) to
// 1440 x 1920 (a 4:3 tablet): what belongs to an edge is anchored to it, what fills the screen
// stretches (a list shows more rows, a background more of itself) and the rest keeps to the
// centre. A screen's root keeps to the safe area; `FullScreen` reaches past it.
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

namespace vx {

class Button;
class GameObject;
class Image;
class Text;

namespace LayoutKit {

inline constexpr std::string_view FontBold = "Fonts/Quicksand-Bold";
inline constexpr std::string_view FontMedium = "Fonts/Quicksand-Medium";
/// Leaves the label on the Text default font.
inline constexpr std::string_view DefaultFont{};
/// The outline and text colour of the art.
inline constexpr Color Ink{0x3b / 255.0f, 0x2f / 255.0f, 0x4f / 255.0f, 1};
inline constexpr Color Gold{1.0f, 0.82f, 0.30f, 1};
inline constexpr Vec2 Centre{0.5f, 0.5f};

/// How a label treats text wider than its rectangle.
enum class TextFit {
  Overflow,  ///< one line, running past the sides
  Wrap,      ///< wrapped onto more lines
  Shrink,    ///< wrapped, and sized down to half the font size until it fits
};

/// How a button answers a press.
enum class Press {
  Squeeze,         ///< the ButtonTweener's squeeze only
  Scale,           ///< the button's own scale transition
  Tint,            ///< the button's own colour tint
  TintAndSqueeze,  ///< the colour tint plus the ButtonTweener's squeeze
};

/// An object at `position` from the anchor point (the parent's centre by default) with `size`.
GameObject* Child(std::string_view name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchor = Centre);
/// A full-size child of `parent`.
GameObject* Stretched(std::string_view name, GameObject* parent);
/// A full-size child of a screen (or of a full-size child of one) that also covers the screen's
/// notch and gesture bar: backgrounds and pop-ups' dark layers. Controls stay in `Stretched`.
GameObject* FullScreen(std::string_view name, GameObject* parent);
// ---- Edges ----
// Each takes an object laid out at a point anchor (the centre, usually) of a parent that spans
// the screen, and keeps where it stands on the design canvas while tying it to an edge instead:
// on a longer or wider screen it stays that far from its edge. The object comes back.

/// Tied to the top edge.
GameObject* PinTop(GameObject* obj);
/// Tied to the bottom edge.
GameObject* PinBottom(GameObject* obj);
/// Tied to the left edge.
GameObject* PinLeft(GameObject* obj);
/// Tied to the right edge.
GameObject* PinRight(GameObject* obj);
/// Keeps its distances to the top and bottom edges: a list, a map or a background grows with
/// the screen's height.
GameObject* GrowTall(GameObject* obj);
/// Keeps its distances to the left and right edges.
GameObject* GrowWide(GameObject* obj);

/// An image of a sprite of the UI art (sliced when it has borders), tinted; not a tap target.
/// An empty `sprite` leaves a blank image to be filled in later, untinted.
Image* Picture(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
               Color tint = Color::White());
/// A centred label; not a tap target. An empty `font` keeps the Text default.
Text* Label(std::string_view name, GameObject* parent, std::string_view text, Vec2 position, Vec2 size,
            float fontSize, Color color = Color::White(), std::string_view font = FontBold,
            TextFit fit = TextFit::Overflow);
/// `label` kept on one line, so that a shrinking label shrinks until it fits the width too: a
/// wrapped label shrinks only to fit its height, and a long number never wraps.
inline Text* OneLine(Text* label) {
  label->horizontalOverflow = Text::Wrap::Overflow;
  return label;
}
/// A button on a sprite of the UI art, with press feedback.
Button* SpriteButton(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
                     Press press = Press::Squeeze, Vec2 anchor = Centre);

// ---- The one pop-up look: every dialog, alert and reward ----

/// The pop-ups' ribbon and the height it stands above the panel's top edge.
inline constexpr std::string_view PopupRibbon = "UI/Ribbon_Purple";
inline constexpr float PopupRibbonHeight = 190;
/// A pop-up's panel: white, `size` at the centre of `root`, its title in capitals on the purple
/// ribbon across its top edge (none for an empty title), the ribbon narrower than the panel so
/// that the corner close control stays clear of its tails. The ribbon is the panel's child
/// "Title", its label "Title/Label"; both come back when asked for.
GameObject* PopupPanel(GameObject* root, Vec2 size, std::string_view title, Text** titleLabel = nullptr,
                       GameObject** ribbon = nullptr);
/// The close control in the top right corner of a PopupPanel of `size`, off the ribbon's tails;
/// marked as the way back (the back key presses it). The caller binds what it does.
Button* PopupClose(GameObject* panel, Vec2 size);
/// A title in the pop-ups' capitals (ASCII letters; other text unchanged).
std::string PopupTitle(std::string_view title);

}  // namespace LayoutKit
}  // namespace vx
