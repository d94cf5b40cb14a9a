#pragma once
// The one alert dialog of the game, for "PROCESSING" / "ERROR" / "SUCCESS" messages of the
// privacy, rewarded-advert and flag-pack flows. Two forms: busy (spinner, not closable by the
// player) or plain, and result (an icon, always closable). A busy alert stays up, over scene
// changes, until the flow that opened it calls ForceDismiss.
#include "core/Singleton.h"
#include "platform/core/Math.h"
#include "ui/AlertIcon.h"

#include <array>
#include <memory>
#include <string_view>

namespace vx {

class BasicModal;
class Image;
class Sprite;
class Text;
class GameObject;

class AlertManager : public Singleton<AlertManager> {
 public:
  /// The dialog; other code may hide it directly. Built by AlertDialog on first use when the
  /// layout did not provide one.
  BasicModal* modal = nullptr;
  Text* titleLabel = nullptr;
  /// What shows the title (the pop-up's ribbon), shown and hidden with it; the label's own
  /// object when null.
  GameObject* titleBar = nullptr;
  Text* messageLabel = nullptr;
  Image* iconImg = nullptr;
  /// Indexed by AlertIcon. A missing sprite shows a plain disc in `iconColors`.
  std::array<std::shared_ptr<Sprite>, 3> icons;
  std::shared_ptr<Sprite> fallbackIcon;
  std::array<Color, 3> iconColors{Color{0.30f, 0.75f, 0.35f, 1}, Color{0.90f, 0.25f, 0.25f, 1},
                                  Color{1.0f, 0.78f, 0.15f, 1}};
  /// Busy spinner.
  GameObject* loadingIcon = nullptr;
  /// The close control; shown only while the alert may be dismissed.
  GameObject* closeControl = nullptr;
  bool canDismiss = true;

  /// Busy (`loading`) or plain form. An empty title hides the title line.
  void ShowAlert(std::string_view title, std::string_view message, bool loading);
  /// Result form: closable, with the icon; the title line keeps its visibility.
  void ShowAlert(std::string_view title, std::string_view message, AlertIcon icon);
  /// The player's close: ignored while the alert is busy.
  void Dismiss();
  /// The flow's close: always.
  void ForceDismiss();

 private:
  bool EnsureDialog();
};

/// A second service beside the alert; it carries nothing of its own.
class AlertController : public Singleton<AlertController> {};

}  // namespace vx
