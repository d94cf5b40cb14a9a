// The gallery program end to end: every state of its table reached at every size, a picture for
// each and a contact sheet per size, and the layout checks over all of them finding nothing but
// the known offenders below.
//
// Known offenders are screens being put right elsewhere. Each entry names its state, the
// finding and why; an entry that no longer matches anything fails too, so the table is emptied
// as the fixes arrive.
#include "tools/gallery_app/GalleryRunner.h"
#include "tools/gallery_app/GalleryState.h"
#include "tools/gallery_app/LayoutCheck.h"
#include "support/ProgramRun.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx::test {
namespace {

struct KnownOffender {
  std::string state, check, element, other, reason;
};

const std::vector<KnownOffender> kKnownOffenders = {
};

/// States whose screen the game does not have yet; the gallery skips them.
const std::vector<std::pair<std::string, std::string>> kNotYetInTheGame = {};

struct Finding {
  std::string size, state;
  LayoutFinding f;
};

class GalleryStatesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = vx::MakeTempFolder("vx-gallery-test");
    const std::string command = std::string(VEXALOO_GALLERY) + " " + out_.string() + " --jobs 4 > " +
                                (out_ / "run.txt").string() + " 2>&1";
    status_ = vx::test::RunProgram(command, 600).status;
    std::ifstream in(out_ / "layout-findings.txt");
    for (std::string line; std::getline(in, line);) {
      const auto a = line.find('\t'), b = line.find('\t', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      findings_.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), LayoutFinding::Parse(line.substr(b + 1))});
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(out_, ec);
  }
  static std::string RunLog() {
    std::ifstream in(out_ / "run.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Absent(const std::string& state) {
    return std::any_of(kNotYetInTheGame.begin(), kNotYetInTheGame.end(), [&](const auto& p) { return p.first == state; });
  }

  static inline std::filesystem::path out_;
  static inline int status_ = -1;
  static inline std::vector<Finding> findings_;
};

// One run of the whole gallery (it takes a while) serves both halves.
TEST_F(GalleryStatesTest, EveryStateReachedAtEverySizeAndOnlyKnownOffendersInItsLayout) {
  ASSERT_EQ(status_, 0) << RunLog();
  for (const GallerySize& size : GalleryRunner::DefaultSizes()) {
    EXPECT_TRUE(std::filesystem::exists(out_ / ("contact-" + size.Name() + ".png"))) << size.Name();
    for (const GalleryState& state : GalleryStates()) {
      const bool shot = std::filesystem::exists(out_ / size.Name() / (state.name + ".png"));
      if (Absent(state.name)) {
        EXPECT_FALSE(shot) << state.name << " is in the game now: take it off the not-yet list";
      } else {
        EXPECT_TRUE(shot) << state.name << " at " << size.Name() << "\n" << RunLog();
      }
    }
  }

  // The layout checks over all of them: nothing but the known offenders, and each of those still.
  auto matches = [](const KnownOffender& k, const Finding& f) {
    return k.state == f.state && k.check == f.f.check && k.element == f.f.element && k.other == f.f.other;
  };
  for (const Finding& f : findings_) {
    const bool known = std::any_of(kKnownOffenders.begin(), kKnownOffenders.end(),
                                   [&](const KnownOffender& k) { return matches(k, f); });
    EXPECT_TRUE(known) << f.state << " at " << f.size << ": " << f.f.Line();
  }
  for (const KnownOffender& k : kKnownOffenders) {
    const bool seen = std::any_of(findings_.begin(), findings_.end(), [&](const Finding& f) { return matches(k, f); });
    EXPECT_TRUE(seen) << "fixed, take it off the known offenders: " << k.state << " " << k.check << " " << k.element
                      << " (" << k.reason << ")";
  }
}

}  // namespace
}  // namespace vx::test
