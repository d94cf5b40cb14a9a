#pragma once
// The gallery's two roles. The parent plays every state at every size, each in a child process
// of its own (so no state sees what an earlier one left in the process), a few at a time, and
// composes one contact sheet per size. A child plays one state and writes its picture and its
// layout findings.
#include <filesystem>
#include <string>
#include <vector>

namespace vx {

struct GallerySize {
  int width = 0;
  int height = 0;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class GalleryRunner {
 public:
  static std::vector<GallerySize> DefaultSizes() { return {{540, 960}, {720, 1280}, {1280, 720}}; }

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
