#pragma once
// A canvas scene on the manual clock, drawn with the in-memory renderer (540 x 960 pixels for the
// 1080 x 1920 canvas: one pixel is two canvas units).
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace vx::test {

inline constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UiFixture : public testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    engine_ = std::make_unique<Engine>(&clock_);
    engine_->Step();
    canvasObj_ = GameObject::Create("Canvas");
    canvas_ = canvasObj_->AddComponent<Canvas>();
  }
  void TearDown() override {
    Input::Reset();
    Input::Uninstall();
    engine_.reset();
  }

  /// A child of `parent` (the canvas when null) at `pos` (its centre, in the parent's space
  /// measured from the parent's centre) of `size`.
  GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvasObj_);
    o->transform().anchoredPosition = pos;
    o->transform().sizeDelta = size;
    return o;
  }
  Image* Solid(const std::string& name, Vec2 pos, Vec2 size, Color c, GameObject* parent = nullptr) {
    auto* img = Box(name, pos, size, parent)->AddComponent<Image>();
    img->color = c;
    return img;
  }
  /// Canvas point from the lower-left corner of the reference canvas.
  static Vec2 At(float x, float y) { return {x, y}; }
  /// Canvas point relative to the centre (the space Box() uses on the canvas).
  static Vec2 C(float x, float y) { return {540 + x, 960 + y}; }

  void Render(Color clear = Color::Black()) {
    CanvasDrawer::Build(list_, surface_.letterbox(engine_->referenceSize()));
    surface_.Render(list_, clear);
    surface_.Flush();
  }
  Color Pixel(Vec2 canvasPoint) { return surface_.CanvasPixel(canvasPoint); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.0 / 60);
  }

  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  GameObject* canvasObj_ = nullptr;
  Canvas* canvas_ = nullptr;
  SurfaceRenderer surface_{540, 960};
  DrawList list_;
};

inline bool Near(Color a, Color b, float tol = 0.04f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

inline std::string Str(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace vx::test
