#pragma once
#include "platform/core/Math.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vx {

/// The program's command line.
struct Options {
  std::filesystem::path dataDir;       ///< --data-dir, default $XDG_DATA_HOME/vexaloo
  /// --state-dir: the text log and the event log; default $XDG_STATE_HOME/vexaloo, or the data
  /// folder when --data-dir names one (a run kept whole in one folder)
  std::filesystem::path stateDir;
  std::filesystem::path settingsFile;  ///< --settings, default config/settings.json
  std::filesystem::path assetsDir;     ///< --assets, default the installed or source tree's assets/
  std::filesystem::path remoteFile;    ///< --remote, default config/remote.json
  std::string remoteUrl;               ///< --remote-url
  std::filesystem::path screenshotsDir;  ///< --screenshots
  bool headless = false;               ///< --headless: no window, no sound
  bool fixedStep = false;              ///< --fixed-step: 1/60 s of game time per frame, unpaced
  std::optional<long> frames;          ///< --frames N
  std::optional<double> seconds;       ///< --seconds S (game time)
  /// --log-level: what the console shows; the log file keeps this and info and above.
  LogLevel logLevel = LogLevel::Warning;
  int windowWidth = 540;               ///< --window WxH
  int windowHeight = 960;
  /// --window was given: that exact size, neither fitted to the screen nor remembered.
  bool windowSizeGiven = false;
  Insets safeArea;                     ///< --safe-area T,R,B,L: a phone's cut-outs, in pixels
  std::string exitOnScene;             ///< --exit-on-scene NAME
  std::optional<int> autoplay;         ///< --autoplay N
  std::string autoplayHold;            ///< --autoplay-hold SCENE: stop tapping there and stay
  std::optional<int> autoplayRaces;    ///< --autoplay-races N (turns the remote value "leaderboard" on)
  std::string lang;                    ///< --lang CODE: names in this language, not the system's
  std::optional<long> monkey;          ///< --monkey N: random input events (implies headless, fixed step)
  std::uint64_t seed = 1;              ///< --seed S for the monkey
  double monkeyFrameLimitMs = 250;     ///< --monkey-frame-limit MS: CPU a frame may take
  bool help = false;
  bool version = false;                ///< --version

  /// Parses argv; on a bad option returns nothing and sets `error`.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
  /// $XDG_DATA_HOME/vexaloo, else ~/.local/share/vexaloo.
  static std::filesystem::path DefaultDataDir();
  /// $XDG_STATE_HOME/vexaloo, else ~/.local/state/vexaloo.
  static std::filesystem::path DefaultStateDir();
  /// The folder an XDG base-directory variable names, else $HOME/`fallback`; a relative path
  /// in the variable is ignored, as those variables' rules ask. Empty when neither is usable.
  static std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback);
};

}  // namespace vx
