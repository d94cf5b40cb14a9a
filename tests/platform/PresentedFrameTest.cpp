#include "platform/render/PresentedFrame.h"

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vx {
namespace {

TEST(PresentedFrameTest, MatchesOnlyTheListAndPicturesOnScreen) {
  Texture tex(Bitmap{2, 2, std::vector<std::uint8_t>(16, 255)});
  auto build = [&tex](DrawList& l, float x) {
    l.Clear();
    l.AddRect(&tex, x, 0, 10, 10, 0, 0, 2, 2, {});
    const Vertex q[4] = {{0, 0, {}, 0, 0}, {5, 0, {}, 1, 0}, {5, 5, {}, 1, 1}, {0, 5, {}, 0, 1}};
    l.AddQuad(nullptr, q);
  };
  DrawList shown;
  build(shown, 1);
  PresentedFrame frame;
  EXPECT_FALSE(frame.Matches(shown)) << "nothing presented yet";
  frame.Keep(shown);

  struct Case {
    const char* what;
    std::function<void(DrawList&)> change;
    bool same;
  };
  const Case cases[] = {
      {"the same list built again", [&](DrawList& l) { build(l, 1); }, true},
      {"a picture moved", [&](DrawList& l) { build(l, 2); }, false},
      {"a vertex moved", [&](DrawList& l) {
         build(l, 1);
         const Vertex q[4] = {{0, 0, {}, 0, 0}, {6, 0, {}, 1, 0}, {6, 5, {}, 1, 1}, {0, 5, {}, 0, 1}};
         l.AddQuad(nullptr, q);
       }, false},
      {"a picture's pixels were rewritten", [&](DrawList& l) {
         build(l, 1);
         tex.MarkChanged();
       }, false},
  };
  for (const Case& c : cases) {
    DrawList now;
    c.change(now);
    EXPECT_EQ(frame.Matches(now), c.same) << c.what;
  }
  frame.Forget();
  DrawList again;
  build(again, 1);
  EXPECT_FALSE(frame.Matches(again)) << "forgotten";
}

}  // namespace
}  // namespace vx
