#pragma once
// The home scene drawn by the in-memory renderer, with the real skins page, and the geometry
// the looks checks compare: on-screen rectangles of named objects. Set VEXALOO_LOOKS_DIR to
// also keep each drawn state as <dir>/<width>x<height>/<state>.png.
#include "HomeFixture.h"

#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "skins/SkinScenes.h"
#include "ui/BasicModal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

class HomeLooksFixture : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    RegisterSkinTemplates();
  }

  /// The current frame drawn at `w` x `h` pixels.
  std::unique_ptr<SurfaceRenderer> Draw(int w = 540, int h = 960) {
    auto surface = std::make_unique<SurfaceRenderer>(w, h);
    EXPECT_TRUE(surface->ok());
    DrawList list;
    CanvasDrawer::Build(list, surface->letterbox(engine().referenceSize()));
    surface->Render(list, Color::Black());
    surface->Flush();
    return surface;
  }

  /// Draws the current frame at the sizes a player's phone has; keeps the pictures when asked.
  void Shoot(const std::string& state) {
    const char* dir = std::getenv("VEXALOO_LOOKS_DIR");
    if (!dir) return;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1280, 720}}) {
      auto surface = Draw(w, h);
      const auto folder = std::filesystem::path(dir) / (std::to_string(w) + "x" + std::to_string(h));
      std::filesystem::create_directories(folder);
      surface->SavePng(folder / (state + ".png"));
    }
  }

  static float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

  /// Points of the canvas on a grid, the top bar and navigation bar rows included, outside
  /// `panel`: a dialog's dark layer must darken every one of them.
  static std::vector<Vec2> AroundPanel(const Rect& panel) {
    std::vector<Vec2> out;
    for (float y : {1840.0f, 1790.0f, 1500.0f, 960.0f, 420.0f, 330.0f, 250.0f}) {
      for (float x : {40.0f, 270.0f, 540.0f, 810.0f, 1040.0f}) {
        const Rect grown{panel.x - 40, panel.y - 40, panel.width + 80, panel.height + 80};
        if (!grown.Contains({x, y})) out.push_back({x, y});
      }
    }
    return out;
  }

  /// Shows a dialog through `show` (which lets it settle) and checks that everything around
  /// its panel got darker. Gives the dialog back.
  BasicModal* ExpectDimsWholeScreen(const std::function<BasicModal*()>& show) {
    auto before = Draw();
    BasicModal* modal = show();
    if (!modal || !modal->modal) {
      ADD_FAILURE() << "no dialog with a panel";
      return modal;
    }
    auto after = Draw();
    for (Vec2 p : AroundPanel(On(modal->modal))) {
      const float was = Luma(before->CanvasPixel(p));
      const float now = Luma(after->CanvasPixel(p));
      EXPECT_LT(now, was * 0.8f + 0.01f) << "not dimmed at (" << p.x << ", " << p.y << ")";
    }
    return modal;
  }

  /// Every shown label under `root` holds its text inside its box, at the size it is drawn
  /// with (labels that shrink to fit included). Call after a Draw.
  static void ExpectTextsFit(GameObject* root) {
    std::vector<Text*> labels;
    root->GetComponentsInChildren(labels);
    for (Text* t : labels) {
      if (t->text.empty() || !t->gameObject()->activeInHierarchy()) continue;
      const Rect box = RectTransformUtility::LocalRect(t->gameObject());
      const float drawn = t->usedFontSize();
      const float size = t->fontSize;
      t->fontSize = drawn;
      const Vec2 need = t->PreferredSize();
      t->fontSize = size;
      const bool wraps = t->horizontalOverflow == Text::Wrap::Wrap;
      EXPECT_LE(wraps ? need.y : need.x, (wraps ? box.height : box.width) + 1)
          << "\"" << t->text << "\" in " << t->gameObject()->name() << " of " << t->gameObject()->parent()->name();
    }
  }

  /// No label placed straight on `panel` lies under a part of the panel drawn after it.
  static void ExpectLabelsUncovered(GameObject* panel) {
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
      GameObject* label = panel->child(i);
      if (!label->activeSelf() || !label->GetComponent<Text>()) continue;
      for (std::size_t j = i + 1; j < panel->childCount(); ++j) {
        GameObject* later = panel->child(j);
        if (!later->activeSelf()) continue;
        EXPECT_FALSE(Overlap(On(label), On(later))) << label->name() << " under " << later->name();
      }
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
