#pragma once
// The home scene drawn by the in-memory renderer, with the real skins page, and the geometry
// the looks checks compare: on-screen rectangles of named objects. Set VEXALOO_LOOKS_DIR to
// also keep each drawn state as <dir>/<width>x<height>/<state>.png.
#include "HomeFixture.h"

#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/RectTransformUtility.h"
#include "skins/SkinScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vx::test {

class HomeLooksFixture : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    RegisterSkinTemplates();
  }

  /// Draws the current frame at the sizes a player's phone has; keeps the pictures when asked.
  void Shoot(const std::string& state) {
    const char* dir = std::getenv("VEXALOO_LOOKS_DIR");
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}}) {
      SurfaceRenderer surface(w, h);
      ASSERT_TRUE(surface.ok());
      DrawList list;
      CanvasDrawer::Build(list, surface.letterbox(engine().referenceSize()));
      surface.Render(list, Color::Black());
      surface.Flush();
      if (!dir) continue;
      const auto folder = std::filesystem::path(dir) / (std::to_string(w) + "x" + std::to_string(h));
      std::filesystem::create_directories(folder);
      surface.SavePng(folder / (state + ".png"));
    }
  }

  static Rect On(const GameObject* obj) { return RectTransformUtility::WorldRect(obj); }
  static Rect On(const char* path) {
    GameObject* obj = GameObject::Find(path);
    EXPECT_NE(obj, nullptr) << path;
    return obj ? On(obj) : Rect{};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  /// `inner` lies wholly inside `outer`, within `slack` units.
  static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
  }
};

}  // namespace vx::test
