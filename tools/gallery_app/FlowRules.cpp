#include "tools/gallery_app/FlowRules.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tools/gallery_app/LayoutCheck.h"
#include "ui/BackControl.h"
#include "ui/BasicModal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr float kVisible = 0.3f;
// A sample counts as letter where the glyph is this solid: the letter's own colour shows there.
constexpr float kSolidInk = 0.85f;
constexpr int kSamplesAcross = 24;
constexpr int kSamplesDown = 8;
// Share of a control's face under the banner that makes it hard to tap.
constexpr float kUnderBannerShare = 0.05f;

std::vector<Scene*> AllScenes() {
  Engine& e = Engine::Current();
  std::vector<Scene*> scenes = e.LoadedScenes();
  if (e.KeepAliveScene()) scenes.push_back(e.KeepAliveScene());
  return scenes;
}

template <class T>
std::vector<T*> AllOf() {
  std::vector<T*> out;
  for (Scene* s : AllScenes()) {
    for (std::size_t i = 0; i < s->rootCount(); ++i) {
      std::vector<T*> found;
      s->root(i)->GetComponentsInChildren(found);
      out.insert(out.end(), found.begin(), found.end());
    }
  }
  return out;
}

const GameObject* Root(const GameObject* o) {
  while (o->parent()) o = o->parent();
  return o;
}

bool IsDeviceOverlay(const GameObject* o) {
  const std::string& root = Root(o)->name();
  return root == "AdBanner" || root == "AdOverlay";
}

template <class T>
T* NearestAbove(const GameObject* o) {
  for (const GameObject* p = o; p; p = p->parent()) {
    if (T* c = p->GetComponent<T>()) return c;
  }
  return nullptr;
}

bool Showing(const BasicModal* m) { return m && m->IsActive() && !m->willDismiss(); }

struct Drawn {
  DrawList list;
  std::vector<DrawnGraphic> graphics;
  /// Index in `graphics` of the top pop-up's backdrop; what is drawn before it is behind it.
  std::size_t floor = 0;
  const BasicModal* top = nullptr;
};

Drawn DrawNow(const Letterbox& box) {
  Drawn d;
  CanvasDrawer::SetRecorder(&d.graphics);
  CanvasDrawer::Build(d.list, box);
  CanvasDrawer::SetRecorder(nullptr);
  for (std::size_t i = 0; i < d.graphics.size(); ++i) {
    const GameObject* obj = d.graphics[i].graphic->gameObject();
    const BasicModal* modal = NearestAbove<BasicModal>(obj);
    if (Showing(modal) && static_cast<const Graphic*>(modal->backdrop) == d.graphics[i].graphic &&
        !IsDeviceOverlay(obj)) {
      d.floor = i;
      d.top = modal;
    }
  }
  return d;
}

Letterbox CurrentBox(int& width, int& height) {
  const Vec2 reference = Engine::Current().referenceSize();
  if (Renderer* r = Display::renderer()) {
    r->OutputSize(width, height);
    return r->letterbox(reference);
  }
  width = 540;
  height = 960;
  return Letterbox::Fit(width, height, reference);
}

struct Box {
  float x0, y0, x1, y1;
  float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};

Box PixelBox(const DrawnGraphic& g) {
  const Rect& r = g.rect;
  const Vec2 c[4] = {g.matrix.Apply({r.x, r.y}), g.matrix.Apply({r.x + r.width, r.y}),
                     g.matrix.Apply({r.x, r.y + r.height}), g.matrix.Apply({r.x + r.width, r.y + r.height})};
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

Box Overlap(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

/// The clip in effect at each command, in output pixels.
std::vector<Box> Clips(const DrawList& list) {
  const auto& cmds = list.commands();
  std::vector<Box> stack, at(cmds.size() + 1);
  const Box none{-1e9f, -1e9f, 1e9f, 1e9f};
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    at[i] = stack.empty() ? none : stack.back();
    const DrawCommand& c = cmds[i];
    if (c.op == DrawOp::ClipPush) {
      Box b{c.x, c.y, c.x + c.w, c.y + c.h};
      if (!stack.empty()) b = Overlap(b, stack.back());
      stack.push_back(b);
    } else if (c.op == DrawOp::ClipPop && !stack.empty()) {
      stack.pop_back();
    }
  }
  at[cmds.size()] = stack.empty() ? none : stack.back();
  return at;
}

/// Points of solid ink of a label's letters that its clip lets show, in output pixels.
std::vector<Vec2> InkPoints(const DrawList& list, const std::vector<Box>& clips, const DrawnGraphic& g) {
  std::vector<Vec2> out;
  const auto& cmds = list.commands();
  for (std::uint32_t i = g.first; i < g.end && i < cmds.size(); ++i) {
    const Box& clip = clips[i];
    const DrawCommand& c = cmds[i];
    if (c.op != DrawOp::Rect || !c.texture || c.w <= 0 || c.h <= 0 || c.sw <= 0 || c.sh <= 0) continue;
    const Bitmap& b = c.texture->image();
    for (int j = 0; j < kSamplesDown * 4; ++j) {
      for (int k = 0; k < kSamplesAcross * 2; ++k) {
        const float fx = (k + 0.5f) / (kSamplesAcross * 2), fy = (j + 0.5f) / (kSamplesDown * 4);
        const int tx = static_cast<int>(c.sx + fx * c.sw), ty = static_cast<int>(c.sy + fy * c.sh);
        if (tx < 0 || ty < 0 || tx >= b.width || ty >= b.height) continue;
        if (b.AlphaAt(tx, ty) / 255.0f * c.color.a / 255.0f < kSolidInk) continue;
        const Vec2 p{c.x + fx * c.w, c.y + fy * c.h};
        if (p.x < clip.x0 || p.y < clip.y0 || p.x >= clip.x1 || p.y >= clip.y1) continue;
        out.push_back(p);
      }
    }
  }
  return out;
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& FlowRules::NoWayBack() {
  static const std::map<std::string, std::string, std::less<>> places = {
      {"Home", "the home screen, where every way back ends"},
      {"Loading", "the start, which moves on by itself"},
      {"ModeTransition", "the second tour's celebration, which moves on by itself"},
      {"Main/Judged", "a finished flag, which moves on to its result by itself"},
      {"Main/LevelComplete", "the level's reward, left by its one button"},
      {"Map/Walk", "the walk between two levels, before its buttons show"},
      {"SkinUnlock", "the new skin's offer, left by its take or decline button"},
      {"NoConnectionModal", "waits for the network to come back"},
      {"DailyGiftModal", "the day's gift: a box is picked, then collected, once or twice"},
      {"AlertDialog/Busy", "a busy alert, closed by the flow that opened it"},
  };
  return places;
}

const std::set<std::string, std::less<>>& FlowRules::Prompts() {
  static const std::set<std::string, std::less<>> prompts = {"RatingModal", "DailyGiftModal", "ExploreUnlockModal"};
  return prompts;
}

std::string FlowRules::Place() {
  int width = 0, height = 0;
  const Drawn d = DrawNow(CurrentBox(width, height));
  if (d.top) {
    const std::string name = d.top->gameObject()->name();
    // The alert while busy cannot be closed by the player.
    if (name == "AlertDialog" || name == "Alert") {
      for (const Button* b : AllOf<Button>()) {
        if (IsDeviceOverlay(b->gameObject())) continue;
        if (NearestAbove<BasicModal>(b->gameObject()) == d.top && b->gameObject()->activeInHierarchy()) return name;
      }
      return name + "/Busy";
    }
    return name;
  }
  Scene* scene = Engine::Current().ActiveScene();
  std::string place = scene ? scene->name() : "";
  if (place == "Main") {
    if (GameObject* complete = GameObject::Find("LevelCompleteScreen"); complete && complete->activeInHierarchy()) {
      return "Main/LevelComplete";
    }
  }
  return place;
}

std::vector<FlowFinding> FlowRules::WayBack() {
  for (const BackControl* control : AllOf<BackControl>()) {
    if (control->Reachable()) return {};
  }
  std::string place = Place();
  if (place == "Main") {
    // The game screen refuses to leave while a flag is judged; its back button shows again.
    for (const BackControl* control : AllOf<BackControl>()) {
      if (control->gameObject()->name() == "BackButton" && control->gameObject()->activeInHierarchy()) {
        place = "Main/Judged";
      }
    }
  }
  if (place == "Map") {
    // The walk: the way home shows once the walk's buttons do.
    if (GameObject* play = GameObject::Find("PlayButton"); !play || !play->activeInHierarchy()) place = "Map/Walk";
  }
  if (NoWayBack().count(place)) return {};
  return {{"way-back", place, "no control here goes back, and the back key does nothing"}};
}

float FlowRules::Ratio(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<FlowFinding> FlowRules::Contrast(const Letterbox& box, int width, int height) {
  std::vector<FlowFinding> out;
  const Drawn d = DrawNow(box);
  SurfaceRenderer before(width, height), after(width, height);
  if (!before.ok() || !after.ok()) return out;
  const Color clear = Display::ClearColor();
  DrawList prefix;
  const std::vector<Box> clips = Clips(d.list);
  for (std::size_t i = d.floor; i < d.graphics.size(); ++i) {
    const DrawnGraphic& g = d.graphics[i];
    const auto* text = dynamic_cast<const Text*>(g.graphic);
    if (!text || text->text.empty() || IsDeviceOverlay(text->gameObject())) continue;
    if (g.alpha * text->color.a < kVisible) continue;
    // A control that cannot be pressed yet may look faded, as inactive controls do.
    if (const Button* button = NearestAbove<Button>(text->gameObject()); button && !button->interactable) continue;
    const std::vector<Vec2> points = InkPoints(d.list, clips, g);
    if (points.size() < 4) continue;
    prefix.AssignPrefix(d.list, g.first);
    before.Render(prefix, clear);
    before.Flush();
    prefix.AssignPrefix(d.list, g.end);
    after.Render(prefix, clear);
    after.Flush();
    std::vector<float> ratios;
    ratios.reserve(points.size());
    for (const Vec2& p : points) {
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      ratios.push_back(Ratio(after.PixelAt(x, y), before.PixelAt(x, y)));
    }
    if (ratios.size() < 4) continue;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    const float median = ratios[ratios.size() / 2];
    const float units = text->usedFontSize() * g.matrix.UniformScale() / std::max(0.01f, box.scale);
    const float need = units >= LargeText - 0.5f ? LargeContrast : NormalContrast;
    if (median + 0.005f < need) {
      out.push_back({"contrast", LayoutCheck::PathOf(text->gameObject()),
                     fmt::format("\"{}\" {:.2f}:1 against what is behind it (needs {:.1f}:1 at {:.0f} units)",
                                 text->text.substr(0, 40), median, need, units)});
    }
  }
  return out;
}

std::vector<FlowFinding> FlowRules::UnderBanner() {
  int width = 0, height = 0;
  const Drawn d = DrawNow(CurrentBox(width, height));
  Box banner{1e9f, 1e9f, -1e9f, -1e9f};
  for (const DrawnGraphic& g : d.graphics) {
    if (Root(g.graphic->gameObject())->name() != "AdBanner" || g.alpha * g.graphic->color.a < kVisible) continue;
    const Box b = PixelBox(g);
    banner = {std::min(banner.x0, b.x0), std::min(banner.y0, b.y0), std::max(banner.x1, b.x1), std::max(banner.y1, b.y1)};
  }
  if (banner.Area() <= 0) return {};
  std::vector<FlowFinding> out;
  for (std::size_t i = d.floor; i < d.graphics.size(); ++i) {
    const DrawnGraphic& g = d.graphics[i];
    const GameObject* obj = g.graphic->gameObject();
    const auto* button = obj->GetComponent<Button>();
    if (!button || !button->interactable || IsDeviceOverlay(obj) || g.alpha * g.graphic->color.a < kVisible) continue;
    const Box face = PixelBox(g);
    // A pop-up's dark layer takes taps over the whole screen; the banner lies over it by design.
    const BasicModal* owner = NearestAbove<BasicModal>(obj);
    if (owner && static_cast<const Graphic*>(owner->backdrop) == g.graphic) continue;
    if (face.Area() >= 0.5f * static_cast<float>(width) * static_cast<float>(height)) continue;
    const float share = face.Area() > 0 ? Overlap(face, banner).Area() / face.Area() : 0;
    if (share > kUnderBannerShare) {
      out.push_back({"banner", LayoutCheck::PathOf(obj), fmt::format("{:.0f} % of it under the advert banner", share * 100)});
    }
  }
  return out;
}

std::vector<FlowFinding> FlowRules::Lists(const std::function<void(int)>& frames) {
  struct Probe {
    ScrollRect* scroll;
    GameObject* view;
    Vec2 screen;
    Vec2 position;
  };
  std::vector<Probe> probes;
  int width = 0, height = 0;
  const Drawn drawn = DrawNow(CurrentBox(width, height));
  for (ScrollRect* s : AllOf<ScrollRect>()) {
    // A scroll view switched off is a list that cannot scroll: probed all the same.
    if (!s->gameObject()->activeInHierarchy() || !s->content) continue;
    GameObject* view = s->viewportObject();
    const Rect viewRect = RectTransformUtility::LocalRect(view);
    const Rect contentRect = RectTransformUtility::LocalRect(s->content);
    const bool longer = (s->vertical && contentRect.height > viewRect.height + 1) ||
                        (s->horizontal && contentRect.width > viewRect.width + 1);
    if (!longer) continue;
    const Canvas* canvas = view->GetComponentInParent<Canvas>();
    if (!canvas) continue;
    const Vec2 world = RectTransformUtility::WorldMatrix(view).Apply(viewRect.Center());
    const Vec2 screen = RectTransformUtility::WorldToScreenPoint(canvas->EffectiveCamera(), {world.x, world.y, 0});
    // In view: drawn, and not under the dark layer of a pop-up over it. (Whether a press there
    // reaches it is what the probe finds out.)
    bool shown = false;
    for (std::size_t i = drawn.floor; i < drawn.graphics.size() && !shown; ++i) {
      for (const GameObject* o = drawn.graphics[i].graphic->gameObject(); o && !shown; o = o->parent()) {
        shown = o == view;
      }
    }
    if (!shown) continue;
    probes.push_back({s, view, screen, s->content->transform().anchoredPosition});
  }
  std::vector<FlowFinding> out;
  for (const Probe& p : probes) {
    const auto moved = [&p] {
      return p.scroll->content ? (p.scroll->content->transform().anchoredPosition - p.position).Length() : 0.0f;
    };
    const auto putBack = [&p, &frames] {
      if (!p.scroll->content) return;
      p.scroll->StopMovement();
      p.scroll->content->transform().anchoredPosition = p.position;
      frames(1);
    };
    bool wheel = false, drag = false;
    for (const float notch : {-1.0f, 1.0f}) {
      if (wheel) break;
      Input::Scroll(p.screen, notch);
      frames(2);
      wheel = moved() > 1;
      putBack();
    }
    const Vec2 along = p.scroll->vertical ? Vec2{0, 240} : Vec2{240, 0};
    for (const float sign : {1.0f, -1.0f}) {
      if (drag) break;
      Input::Drag(p.screen, p.screen + along * sign, 8);
      frames(12);
      drag = moved() > 1;
      putBack();
    }
    if (!wheel || !drag) {
      const char* what = !wheel && !drag ? "neither a drag nor the wheel moves it"
                                         : (!wheel ? "the wheel does not move it" : "a drag does not move it");
      out.push_back({"scroll", Place() + ": " + LayoutCheck::PathOf(p.view), what});
    }
  }
  return out;
}

std::vector<FlowFinding> FlowRules::PromptWatch::Look() {
  std::vector<FlowFinding> out;
  std::set<std::string> now;
  for (const BasicModal* m : AllOf<BasicModal>()) {
    const std::string& name = m->gameObject()->name();
    if (!Prompts().count(name) || !m->IsActive()) continue;
    now.insert(name);
    if (showing_.count(name)) continue;
    if (++shown_[name] == 2) out.push_back({"prompt", name, "shown a second time in one run"});
  }
  showing_ = std::move(now);
  return out;
}

}  // namespace vx
