#pragma once
// The settings dialog: sound, music and vibration switches (kept by the audio service), the
// version, the window's full screen (desktop), the credits, the privacy options (only where consent rules apply), the privacy policy page,
// games-service sign-in and leaderboard, and the full progress reset.
#include "ui/BasicModal.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

class GameObject;
class Text;
class ConfirmModal;
class ToggleSwitch;

class SettingsModal : public BasicModal {
 public:
  /// Deployment setting holding the privacy policy address.
  static constexpr std::string_view PrivacyUrlSetting = "app.privacy_url";

  ToggleSwitch* vibrationToggle = nullptr;
  ToggleSwitch* audioToggle = nullptr;
  ToggleSwitch* musicToggle = nullptr;
  /// A symbol for every colour of a level (ColorSymbols), off unless the player turns it on.
  ToggleSwitch* colorSymbolsToggle = nullptr;
  /// The window's full screen; its row shows only where there is a window (Application).
  ToggleSwitch* fullScreenToggle = nullptr;
  GameObject* fullScreenRow = nullptr;
  float fullScreenRowStep = 0;
  /// The credits, over the settings panel inside the dialog.
  BasicModal* credits = nullptr;
  Text* versionLabel = nullptr;
  /// The sign-in button's text: what the button does, or that the player is signed in.
  Text* signInLabel = nullptr;
  GameObject* gdprSettingsBtn = nullptr;
  /// Asks before the reset; its confirm button runs ResetProgress.
  ConfirmModal* resetConfirm = nullptr;
  /// Overrides the deployment setting when not empty.
  std::string privacyUrl;
  /// Height of the privacy button's row: the panel closes up by this while the button is hidden.
  float privacyRowStep = 0;

  void OnEnable() override;
  void Start() override;

  /// Opens the privacy policy page in the browser; only http and https addresses. The alert
  /// says where the page opens, or where to find it when no browser could be started.
  bool OpenPrivacyPolicy();
  /// Bound to the reset button: asks first, nothing changes until the player confirms.
  void AskResetProgress();
  /// Back to level 1 (coins, hints and skins stay), saved, then into the game.
  void ResetProgress();
  /// Signs in and says how it went: the button then reads SIGNED IN, or the alert tells why not.
  void SignIn();
  /// The game's own leaderboard screen, signing in first when nobody is.
  void Leaderboard();
  /// Privacy options: through the direct network's consent controller when it took the
  /// button, else the mediation consent flow behind a busy alert.
  void GdprSettings();
  /// The credits screen: the content's sources and their licences.
  void OpenCredits();
  void Hide() override;

 private:
  void RefreshView();
  /// Closes the panel up over the rows it hides (privacy options, full screen).
  void CloseUpHiddenRows();
  void RefreshSignIn();
  void ShowSignedIn();
  std::vector<std::pair<GameObject*, float>> laidOut_;  ///< the panel's children at their laid-out Y
  float panelHeight_ = 0;
  bool consentBound_ = false;
  bool started_ = false;
};

}  // namespace vx
