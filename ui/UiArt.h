#pragma once
// Names of the shared UI art (assets/UI, see its README) used by the framework's own dialogs,
// and the way those dialogs put it on images: sliced where the sprite has borders, plain
// tinted rectangles where the art is absent.
#include "platform/core/Math.h"

#include <memory>
#include <string_view>

namespace vx {

class Image;
class Sprite;

class UiArt {
 public:
  static constexpr std::string_view Panel = "UI/Panels/Panel";
  static constexpr std::string_view Button = "UI/Buttons/Button_Blue";
  static constexpr std::string_view Spinner = "UI/Alert/Spinner";
  /// Indexed by AlertIcon.
  static constexpr std::string_view AlertIcons[3] = {"UI/Alert/Success", "UI/Alert/Error",
                                                     "UI/Alert/Reward"};
  /// Outline and text colour of the art (#3b2f4f).
  static constexpr Color Ink{0x3b / 255.0f, 0x2f / 255.0f, 0x4f / 255.0f, 1};
  /// The blue of the button family (#3f8cff).
  static constexpr Color Blue{0x3f / 255.0f, 0x8c / 255.0f, 1, 1};

  /// The sprite, or null without a log line when the art is not there.
  static std::shared_ptr<Sprite> Load(std::string_view name);
  /// Puts the sprite on `image` tinted with `tint`; false (and a plain `tint` rectangle) when
  /// the art is missing.
  static bool Apply(Image& image, std::string_view name, Color tint);
};

}  // namespace vx
