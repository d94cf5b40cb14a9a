// The tap rule: a tap paints the region that covers most of an 80-unit fingertip disc centred
// on it, on small flags drawn in code.
#include "gameplay/FlagTapRule.h"
#include "levels/LevelData.h"
#include "platform/storage/Bitmap.h"

#include <gtest/gtest.h>

#include <functional>

namespace vx {
namespace {

/// A 200 x 200 unit flag at one mask pixel per unit, its regions given as "is (x, y) mine".
struct Fixture {
  FlagTemplate tpl;
  std::vector<Bitmap> masks;
  explicit Fixture(const std::vector<std::function<bool(int, int)>>& regions) {
    tpl.width = tpl.height = 200;
    tpl.maskScale = 1;
    for (const auto& mine : regions) {
      Bitmap b;
      b.width = b.height = 200;
      b.pixels.assign(200 * 200 * 4, 255);
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) b.pixels[(static_cast<std::size_t>(y) * 200 + x) * 4 + 3] = mine(x, y) ? 255 : 0;
      }
      DyeAreaData d;
      d.w = d.h = 200;
      tpl.dyeAreas.push_back(d);
      masks.push_back(std::move(b));
    }
  }
  FlagTapRule Rule() const {
    std::vector<const Bitmap*> refs;
    for (const auto& m : masks) refs.push_back(&m);
    return FlagTapRule(tpl, refs);
  }
};

TEST(FlagTapRule, AFingertipPaintsWhatItCoversMost) {
  // Region 0 above y = 90, a 30-unit stripe 1 (90..120), region 2 below, and a 6-unit line 3
  // cut out of region 0 at x 100..106 (thin art a region's neighbour holds).
  Fixture f({[](int x, int y) { return y < 90 && !(x >= 100 && x < 106); },
             [](int, int y) { return y >= 90 && y < 120; },
             [](int, int y) { return y >= 120; },
             [](int x, int y) { return y < 90 && x >= 100 && x < 106; }});
  const FlagTapRule rule = f.Rule();
  struct Case {
    Vec2 at;
    int region;
    const char* why;
  } cases[] = {
      {{50, 105}, 1, "the centre of a stripe thinner than the disc"},
      {{50, 100}, 1, "off the stripe's centre: each field beside it covers less"},
      {{50, 40}, 0, "the middle of a wide field"},
      {{103, 40}, 0, "a thin line: the field around it covers the disc"},
      {{50, 160}, 2, "the field below"},
  };
  for (const auto& c : cases) EXPECT_EQ(rule.RegionAt(c.at), c.region) << c.why;
  // Less than half of the disc, but more than either field beside it.
  EXPECT_NEAR(rule.Coverage(1, {50, 105}), 0.466f, 0.01f);
  EXPECT_NEAR(rule.Coverage(0, {50, 105}), 0.267f, 0.01f);
  EXPECT_LT(rule.Coverage(3, {103, 40}), 0.1f);
}

TEST(FlagTapRule, OffTheShapeOrTheFlagIsNoTapAndATieStaysUnderTheFinger) {
  // Two halves, left and right of x = 100; nothing below y = 180 (a flag that is not a rectangle).
  Fixture f({[](int x, int y) { return x < 100 && y < 180; }, [](int x, int y) { return x >= 100 && y < 180; }});
  const FlagTapRule rule = f.Rule();
  EXPECT_EQ(rule.RegionAt({50, 190}), -1);
  EXPECT_EQ(rule.RegionAt({-5, 50}), -1);
  EXPECT_EQ(rule.RegionAt({250, 50}), -1);
  // On the seam both cover the same; the finger's own pixel decides.
  EXPECT_EQ(rule.RegionAt({99.5f, 50}), 0);
  EXPECT_EQ(rule.RegionAt({100.5f, 50}), 1);
}

TEST(FlagTapRule, ARegionWithoutItsMaskTakesTapsOverItsBox) {
  Fixture f({[](int, int y) { return y < 100; }, [](int, int y) { return y >= 100; }});
  f.tpl.dyeAreas[1].y = 100;  // region 1's box: the lower half
  f.tpl.dyeAreas[1].h = 100;
  std::vector<const Bitmap*> refs{&f.masks[0], nullptr};
  const FlagTapRule rule(f.tpl, refs);
  EXPECT_EQ(rule.RegionAt({50, 50}), 0);
  EXPECT_EQ(rule.RegionAt({50, 150}), 1);
}

}  // namespace
}  // namespace vx
