// The layout checks on small screens built for the fault each one must see, and on their look-alikes
// that are no fault. The first case is the home screen's skins tab as it was: the SKINS ribbon
// drawn under the coin counter ("KIN300").
#include "support/GameFixture.h"
#include "tools/gallery_app/LayoutCheck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/BasicModal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vx::test {
namespace {

GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().anchoredPosition = pos;
  o->transform().sizeDelta = size;
  return o;
}

Image* Picture(const std::string& name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size) {
  auto* img = Box(name, parent, pos, size)->AddComponent<Image>();
  if (sprite) img->SetSprite(sprite);
  return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size,
            Text::Wrap wrap = Text::Wrap::Overflow) {
  auto* t = Box(name, parent, pos, size)->AddComponent<Text>();
  t->text = text;
  t->font = "Fonts/Quicksand-Bold";
  t->fontSize = 60;
  t->alignment = TextAnchor::MiddleCenter;
  t->horizontalOverflow = wrap;
  return t;
}

GameObject* ButtonWithName(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
                           Vec2 labelPos = {0, 0}) {
  Image* face = Picture(name, parent, "UI/Buttons/Button_Green", pos, size);
  face->gameObject()->AddComponent<Button>();
  Label("Label", face->gameObject(), text, labelPos, size);
  return face->gameObject();
}

/// A pop-up: its dark layer (`dim` in canvas units, centred), a panel and its title.
BasicModal* PopUp(GameObject* parent, Vec2 dim = {1080, 1920}) {
  GameObject* root = Box("PopUp", parent, {0, 0}, {1080, 1920});
  auto* modal = root->AddComponent<BasicModal>();
  modal->backdrop = Picture("Backdrop", root, nullptr, {0, 0}, dim);
  modal->backdrop->color = Color{0, 0, 0, 0};
  modal->modal = Picture("Panel", root, "UI/Panels/Panel", {0, 0}, {800, 600})->gameObject();
  Label("Title", modal->modal, "NOTICE", {0, 200}, {600, 100});
  return modal;
}

struct Expected {
  std::string check, element, other;  ///< other: a prefix of the reported path ("" = none)
};

struct Case {
  std::string name;
  std::function<void(GameObject* canvas)> build;
  std::vector<Expected> findings;
};

class LayoutCheckTest : public GameFixture {
 protected:
  std::vector<LayoutFinding> Check(const Case& c) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    c.build(canvas);
    Advance(1.0);  // pop-ups in, layouts done
    auto found = LayoutCheck::Run(Letterbox::Fit(540, 960, {1080, 1920}));
    GameObject::Destroy(canvas);
    Frames(2);
    return found;
  }
};

TEST_F(LayoutCheckTest, EachFaultIsSeenAndItsLookAlikesAreNot) {
  const Case cases[] = {
      {"the SKINS ribbon under the coin counter",
       [](GameObject* c) {
         Image* ribbon = Picture("Title", c, "UI/Ribbon_Blue", {0, 800}, {700, 160});
         Label("Label", ribbon->gameObject(), "SKINS", {0, 10}, {500, 120});
         Image* counter = Picture("CoinCounter", c, "UI/Panels/Counter", {-60, 800}, {300, 90});
         Picture("Icon", counter->gameObject(), "UI/Coin", {-130, 0}, {110, 110});
         Label("Amount", counter->gameObject(), "300", {40, 0}, {180, 80});
       },
       {{"covered", "Canvas/Title", "Canvas/CoinCounter"}, {"covered", "Canvas/Title/Label", "Canvas/CoinCounter"}}},
      {"the same ribbon with the counters beside it",
       [](GameObject* c) {
         Image* ribbon = Picture("Title", c, "UI/Ribbon_Blue", {0, 600}, {700, 160});
         Label("Label", ribbon->gameObject(), "SKINS", {0, 10}, {500, 120});
         Picture("CoinCounter", c, "UI/Panels/Counter", {-60, 850}, {300, 90});
       },
       {}},
      {"an icon on its own button, and the button's name on it",
       [](GameObject* c) {
         GameObject* b = ButtonWithName("PlayButton", c, {0, 0}, {500, 160}, "PLAY");
         Picture("Icon", b, "UI/Coin", {-180, 0}, {100, 100});
       },
       {}},
      {"a label wider than its box",
       [](GameObject* c) { Label("Message", c, "Watch a video to unlock this pack", {0, 0}, {300, 80}); },
       {{"overflow", "Canvas/Message", ""}}},
      {"a button's name wider than the button",
       [](GameObject* c) { ButtonWithName("CollectButton", c, {0, 0}, {260, 120}, "COLLECT ×2 NOW"); },
       {{"overflow", "Canvas/CollectButton/Label", ""}, {"overflow", "Canvas/CollectButton/Label", "Canvas/CollectButton"}}},
      {"a caption under a button, which is not its name",
       [](GameObject* c) { ButtonWithName("ExploreButton", c, {0, 0}, {160, 160}, "LV.50", {0, -130}); },
       {}},
      {"a label cut by a clipping box",
       [](GameObject* c) {
         GameObject* window = Box("Window", c, {0, 0}, {240, 100});
         window->AddComponent<RectMask2D>();
         Label("Message", window, "Watch a video", {0, 0}, {700, 100});
       },
       {{"clipped", "Canvas/Window/Message", "Canvas/Window"}}},
      {"a list item passing under the edge of its scrolling list",
       [](GameObject* c) {
         GameObject* view = Box("List", c, {0, 0}, {240, 100});
         view->AddComponent<RectMask2D>();
         view->AddComponent<ScrollRect>();
         Label("Item", view, "Watch a video", {0, 0}, {700, 100});
       },
       {}},
      {"a dark layer that stops short of the screen",
       [](GameObject* c) { PopUp(c, {1080, 1600})->Show(); },
       {{"backdrop", "Canvas/PopUp/Backdrop", ""}}},
      {"the top bar drawn over a pop-up's dark layer",
       [](GameObject* c) {
         PopUp(c)->Show();
         GameObject* top = Box("TopBar", c, {0, 0}, {1080, 1920});
         auto* own = top->AddComponent<Canvas>();
         own->overrideSorting = true;
         own->sortingOrder = 10;
         Picture("CoinCounter", top, "UI/Panels/Counter", {-200, 880}, {300, 90});
       },
       {{"backdrop", "Canvas/TopBar", "Canvas/PopUp"}}},
      {"a screen opened over another with an opaque layer of its own",
       [](GameObject* c) {
         Label("Behind", c, "WELL DONE!", {0, 0}, {700, 120});
         Picture("Backdrop", c, nullptr, {0, 0}, {1080, 1920})->color = Color{0.1f, 0.1f, 0.2f, 1};
         Label("Title", c, "LEVEL COMPLETE!", {0, 600}, {700, 120});
       },
       {}},
      {"a label of that screen under another of its parts",
       [](GameObject* c) {
         Picture("Backdrop", c, nullptr, {0, 0}, {1080, 1920})->color = Color{0.1f, 0.1f, 0.2f, 1};
         Label("Title", c, "LEVEL COMPLETE!", {0, 600}, {700, 120});
         Picture("CoinIcon", c, "UI/Coin", {0, 600}, {160, 160});
       },
       {{"covered", "Canvas/Title", "Canvas/CoinIcon"}}},
      {"a screen under a pop-up, its labels hidden by the panel",
       [](GameObject* c) {
         Label("Behind", c, "WELL DONE!", {0, 0}, {700, 120});
         PopUp(c)->Show();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = Check(c);
    std::string all;
    for (const LayoutFinding& f : found) all += "\n  " + f.Line();
    EXPECT_EQ(found.size(), c.findings.size()) << all;
    for (const Expected& want : c.findings) {
      const bool seen = std::any_of(found.begin(), found.end(), [&](const LayoutFinding& f) {
        return f.check == want.check && f.element == want.element && f.other.rfind(want.other, 0) == 0 &&
               (want.other.empty() || !f.other.empty());
      });
      EXPECT_TRUE(seen) << want.check << " " << want.element << " " << want.other << all;
    }
  }
}

}  // namespace
}  // namespace vx::test
