#pragma once
// The app as the device sees it: version, platform, data folder, reachability, links, quitting,
// safe area and refresh rate.
#include "platform/core/Math.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application {
 public:
  static std::string version();
  static void SetVersion(std::string version);
  /// "Linux" on the desktop, "Android" on phones.
  static std::string platform();

  /// The persistent data folder (created on start-up).
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  /// Where the logs go (the XDG state folder on the desktop); the data folder until set.
  static const std::filesystem::path& stateFolder();
  static void SetStateFolder(std::filesystem::path path);

  /// Whether the device has a network: its own answer, read at each call, unless fixed.
  static NetworkReachability internetReachability();
  /// Fixes the answer (tests, or a deployment that knows better) until UseDeviceReachability.
  static void SetInternetReachability(NetworkReachability reachability);
  static void UseDeviceReachability();

  /// Opens an http or https address with the platform's link handler, without a shell. Any
  /// other scheme is refused with a log line. False when refused or the handler failed to start.
  static bool OpenURL(std::string_view url);
  /// Replaces the link handler (tests record the addresses instead of opening them).
  static void SetUrlHandler(std::function<bool(const std::string&)> handler);
  /// Shows a message box with one OK button and waits for it (SDL's, which needs no window);
  /// logs a warning when none can be shown.
  static void ShowAlert(const std::string& title, const std::string& text);
  /// Replaces the message box (tests record the messages instead of showing them).
  static void SetAlertHandler(std::function<void(const std::string& title, const std::string& text)> handler);
  /// True for well-formed http:// and https:// addresses with a host and no control characters.
  static bool IsWebAddress(std::string_view url);

  /// The languages the player's system prefers, most wanted first, as "fr_CA", "pt", ...;
  /// empty when the system says nothing. Read at each call.
  static std::vector<std::string> PreferredLocales();

  /// Full screen of the program's window: available while a desktop window is open (the
  /// display installs the handler), else SetFullScreen does nothing and fullScreen is false.
  static bool fullScreenAvailable();
  static bool fullScreen();
  static void SetFullScreen(bool on);
  static void SetFullScreenHandler(std::function<bool()> isOn, std::function<void(bool)> set);

  /// Asks the running engine to stop after this frame.
  static void Quit();
  /// Leaves the game for the phone's home screen, the game kept as it is (a phone's back key on
  /// the first screen). Nothing on the desktop, whose window stays where the player put it.
  static void MoveToBack();
  /// What MoveToBack does: the display sets the phone's (minimising its window); tests record.
  static void SetMoveToBackHandler(std::function<void()> handler);

  /// Safe area of the screen in canvas units: the running engine's reference canvas less its
  /// safe insets (the whole canvas on the desktop unless `--safe-area` says otherwise).
  static Rect safeArea();
  /// Sets the running engine's safe insets so that its safe area is `area`.
  static void SetSafeArea(Rect area);
  static int refreshRate();
  static void SetRefreshRate(int hz);
};

}  // namespace vx
