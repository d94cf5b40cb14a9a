#pragma once
// The gallery's two roles. The parent plays every state at every size, each in a child process
// of its own (so no state sees what an earlier one left in the process), a few at a time, and
// composes one contact sheet per size. A child plays one state and writes its picture and its
// layout findings.
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vx {

struct GallerySize {
  int width = 0;
  int height = 0;
  /// A phone's cut-outs to simulate (`--safe-area`), in pixels; none by default.
  Insets safe;
  /// "1080x2400", or "1170x2532-safe" with insets.
  std::string Name() const {
    return std::to_string(width) + "x" + std::to_string(height) + (safe == Insets{} ? "" : "-safe");
  }
  /// "WxH" or "WxH@T,R,B,L" (the insets in pixels); false when it is neither.
  static bool Parse(const std::string& text, GallerySize& size);
};

class GalleryRunner {
 public:
  /// The shapes players hold: 20:9, a 19.5:9 phone with a notch and a gesture bar, 20:9 at a
  /// high density, a 10:16 tablet, an unfolded foldable, an older 9:16 phone, and the desktop's
  /// landscape window.
  static std::vector<GallerySize> DefaultSizes() {
    return {{1080, 2400, {}},         {1170, 2532, {141, 0, 102, 0}}, {1440, 3200, {}}, {1600, 2560, {}},
            {2208, 1840, {}},         {720, 1280, {}},                {1280, 720, {}}};
  }

  struct ChildOptions {
    std::string state;
    GallerySize size{540, 960};
    std::filesystem::path dataDir;
    std::filesystem::path png;     ///< empty: no picture
    std::filesystem::path layout;  ///< empty: no layout findings
    bool tree = false;             ///< print the object tree at the end
  };
  /// Exit status of a child whose screen is not in the game yet.
  static constexpr int AbsentStatus = 3;
  /// Plays one state here; the exit status (0 when the state was reached and written).
  static int RunChild(const ChildOptions& options);

  struct Options {
    std::filesystem::path outDir;
    std::vector<GallerySize> sizes = DefaultSizes();
    std::vector<std::string> only;  ///< empty: every state
    int jobs = 4;
    bool keepData = false;
  };
  /// Plays the states in child processes of `self`; the exit status.
  static int RunAll(const std::filesystem::path& self, const Options& options);
};

}  // namespace vx
