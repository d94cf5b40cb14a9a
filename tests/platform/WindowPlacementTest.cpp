#include "platform/render/WindowPlacement.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(WindowPlacementTest, TheDefaultSizeShrinksToTheUsableAreaKeepingItsShape) {
  struct Case {
    const char* what;
    ScreenRect area;
    ScreenRect expected;
  };
  const Case cases[] = {
      // A 1366x768 laptop less a 27-pixel top panel: 661 pixels of room under the frame margin.
      {"a small laptop", {0, 27, 1366, 741}, {497, 67, 371, 661}},
      {"a full-HD screen keeps 540x960", {0, 0, 1920, 1040}, {690, 40, 540, 960}},
      {"a second screen to the right", {1920, 0, 1280, 1024}, {2294, 40, 531, 944}},
      {"a screen narrower than the window", {0, 0, 300, 2000}, {0, 733, 300, 533}},
  };
  for (const auto& c : cases) {
    const WindowPlacement p = WindowPlacement::Fit(540, 960, c.area);
    EXPECT_EQ(p.rect, c.expected) << c.what;
    EXPECT_TRUE(p.positioned) << c.what;
    EXPECT_TRUE(c.area.Contains(p.rect)) << c.what;
    EXPECT_NEAR(static_cast<double>(p.rect.width) / p.rect.height, 9.0 / 16, 0.01) << c.what;
  }
}

TEST(WindowPlacementTest, ARememberedPlaceIsKeptOnlyWhileAScreenStillHoldsIt) {
  const ScreenRect laptop{0, 0, 1366, 768}, monitor{1366, 0, 1920, 1080};
  WindowPlacement left;
  left.rect = {1500, 50, 600, 900};
  left.positioned = true;

  EXPECT_EQ(WindowPlacement::Restore(left, 540, 960, {laptop, monitor}).rect, left.rect) << "on the monitor";

  const WindowPlacement unplugged = WindowPlacement::Restore(left, 540, 960, {laptop});
  EXPECT_TRUE(laptop.Contains(unplugged.rect)) << "the monitor is gone: back on the laptop";
  EXPECT_NEAR(static_cast<double>(unplugged.rect.width) / unplugged.rect.height, 600.0 / 900, 0.01)
      << "the player's own shape, made to fit";

  WindowPlacement full = left;
  full.fullScreen = true;
  EXPECT_TRUE(WindowPlacement::Restore(full, 540, 960, {laptop}).fullScreen);

  const WindowPlacement none = WindowPlacement::Restore(WindowPlacement{}, 540, 960, {monitor});
  EXPECT_EQ(none.rect, (ScreenRect{2056, 60, 540, 960})) << "nothing remembered: the default, fitted";
  const WindowPlacement noScreen = WindowPlacement::Restore(WindowPlacement{}, 540, 960, {});
  EXPECT_EQ(noScreen.rect.width, 540);
  EXPECT_FALSE(noScreen.positioned) << "no screen known: the window system places it";
}

}  // namespace
}  // namespace vx
