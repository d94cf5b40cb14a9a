#include "app/Options.h"

#include "platform/app/ContentFolder.h"

#ifdef __ANDROID__
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#endif

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace vx {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Decimal only: strtod would also take hexadecimal ("0x10" is 16), leading blanks and "+".
bool ParseDecimal(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

/// "fr", "pt-BR", "zh_Hant": two or three letters, then at most one part of letters and digits.
bool IsLanguageCode(const std::string& text) {
  const auto cut = text.find_first_of("-_");
  const std::string lang = text.substr(0, cut);
  const std::string rest = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  auto letters = [](const std::string& s) {
    for (char c : s) {
      if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
  };
  if (lang.size() < 2 || lang.size() > 3 || !letters(lang)) return false;
  if (cut == std::string::npos) return true;
  if (rest.size() < 2 || rest.size() > 8) return false;
  for (char c : rest) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path Options::DefaultDataDir() {
#ifdef __ANDROID__
  // The app's own internal storage: private, kept across updates, removed with the app.
  if (char* pref = SDL_GetPrefPath("vexaloo", "vexaloo")) {
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir.has_filename() ? dir : dir.parent_path();
  }
#endif
  const auto dir = XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
  return dir.empty() ? std::filesystem::path("vexaloo-data") : dir / "vexaloo";
}

std::filesystem::path Options::DefaultStateDir() {
#ifdef __ANDROID__
  return DefaultDataDir();
#else
  const auto dir = XdgFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
  return dir.empty() ? DefaultDataDir() : dir / "vexaloo";
#endif
}

std::filesystem::path Options::XdgFolder(const char* variable, const std::filesystem::path& fallback) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg);
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / fallback;
  }
  return {};
}

std::string Options::Usage() {
  return "usage: vexaloo [options]\n"
         "  --data-dir DIR        player data folder (default $XDG_DATA_HOME/vexaloo)\n"
         "  --state-dir DIR       log files (default $XDG_STATE_HOME/vexaloo, or --data-dir's folder)\n"
         "  --settings FILE       deployment settings (default config/settings.json)\n"
         "  --assets DIR          content folder\n"
         "  --remote FILE         remote configuration values (default config/remote.json)\n"
         "  --remote-url URL      fetch remote configuration values over HTTP\n"
         "  --headless            no window, no sound\n"
         "  --screenshots DIR     headless: write a PNG whenever a scene has settled, and at exit\n"
         "  --window WxH          this window size exactly (default: 540x960 made to fit the screen,\n"
         "                        or the size and place the window was left at)\n"
         "  --safe-area T,R,B,L   keep controls this many pixels clear of the top, right, bottom\n"
         "                        and left edges, as a phone's notch and gesture bar would\n"
         "  --fixed-step          advance exactly 1/60 s of game time per frame, as fast as possible\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --exit-on-scene NAME  stop once the scene NAME has loaded\n"
         "  --autoplay N          play N levels through the real input path, then stop\n"
         "  --autoplay-hold SCENE stop tapping at the first button of SCENE (Home, Map, SkinUnlock;\n"
         "                        Main: the level-complete screen) or at the first paint (Paint), and stay\n"
         "  --autoplay-races N    play N races against the bot the same way (leaderboard on), then stop\n"
         "  --lang CODE           country names in this language (fr, es, pt-BR, ...), not the system's\n"
         "  --monkey N            send N random input events, checking the game after each; implies\n"
         "                        --headless --fixed-step\n"
         "  --seed S              the monkey's random seed (default 1)\n"
         "  --monkey-frame-limit MS  CPU milliseconds a frame may take under the monkey (default 250)\n"
         "  --log-level LEVEL     what the console shows: trace, debug, info, warning (default), error\n"
         "                        or off; the log file in the state folder keeps info and above\n"
         "  --version             print the version and stop\n"
         "  --help                this text\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  o.dataDir = DefaultDataDir();
  bool dataDirGiven = false;
  const auto config = ContentFolder::Find("config", VEXALOO_CONFIG_DIR);
  o.settingsFile = config / "settings.json";
  o.remoteFile = config / "remote.json";
  o.assetsDir = ContentFolder::Find("assets", VEXALOO_ASSETS_DIR);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      // An option in a value's place means the value was left out.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
      dataDirGiven = true;
    } else if (a == "--state-dir") {
      if (!value(v)) return std::nullopt;
      o.stateDir = v;
    } else if (a == "--settings") {
      if (!value(v)) return std::nullopt;
      o.settingsFile = v;
    } else if (a == "--assets") {
      if (!value(v)) return std::nullopt;
      o.assetsDir = v;
    } else if (a == "--remote") {
      if (!value(v)) return std::nullopt;
      o.remoteFile = v;
    } else if (a == "--remote-url") {
      if (!value(o.remoteUrl)) return std::nullopt;
    } else if (a == "--screenshots") {
      if (!value(v)) return std::nullopt;
      o.screenshotsDir = v;
    } else if (a == "--exit-on-scene") {
      if (!value(o.exitOnScene)) return std::nullopt;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number, got " + v;
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseDecimal(v, s)) {
        error = "--seconds needs a non-negative number, got " + v;
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--autoplay") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--autoplay needs a whole number, got " + v;
        return std::nullopt;
      }
      o.autoplay = n;
    } else if (a == "--autoplay-hold") {
      if (!value(o.autoplayHold)) return std::nullopt;
    } else if (a == "--autoplay-races") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--autoplay-races needs a whole number, got " + v;
        return std::nullopt;
      }
      o.autoplayRaces = n;
    } else if (a == "--lang") {
      if (!value(v)) return std::nullopt;
      if (!IsLanguageCode(v)) {
        error = "--lang needs a language code such as fr or pt-BR, got " + v;
        return std::nullopt;
      }
      o.lang = v;
    } else if (a == "--monkey") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--monkey needs a whole number, got " + v;
        return std::nullopt;
      }
      o.monkey = n;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed needs a whole number, got " + v;
        return std::nullopt;
      }
    } else if (a == "--monkey-frame-limit") {
      double ms = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseDecimal(v, ms) || ms <= 0) {
        error = "--monkey-frame-limit needs a positive number, got " + v;
        return std::nullopt;
      }
      o.monkeyFrameLimitMs = ms;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      const auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--window needs WIDTHxHEIGHT, got " + v;
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
      o.windowSizeGiven = true;
    } else if (a == "--safe-area") {
      if (!value(v)) return std::nullopt;
      int t = 0, r = 0, b = 0, l = 0;
      char tail = 0;
      if (std::sscanf(v.c_str(), "%d,%d,%d,%d%c", &t, &r, &b, &l, &tail) != 4 || t < 0 || r < 0 || b < 0 || l < 0 ||
          t > 4096 || r > 4096 || b > 4096 || l > 4096) {
        error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, got " + v;
        return std::nullopt;
      }
      o.safeArea = {static_cast<float>(t), static_cast<float>(r), static_cast<float>(b), static_cast<float>(l)};
    } else if (a == "--log-level") {
      if (!value(v)) return std::nullopt;
      if (!Log::ParseLevel(v, o.logLevel)) {
        error = "unknown log level " + v;
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (o.autoplay && o.autoplayRaces) {
    error = "--autoplay and --autoplay-races cannot run together";
    return std::nullopt;
  }
  if (o.stateDir.empty()) o.stateDir = dataDirGiven ? o.dataDir : DefaultStateDir();
  if (o.monkey) {
    // Its runs replay from the seed only on the manual clock.
    o.headless = true;
    o.fixedStep = true;
  }
  return o;
}

}  // namespace vx
