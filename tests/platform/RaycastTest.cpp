#include "UiFixture.h"

#include "platform/input/PointerEvent.h"
#include "platform/input/Raycaster.h"
#include "platform/log/Log.h"
#include "platform/ui/AlphaMask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <vector>

namespace vx::test {
namespace {

/// Records the pointer events it receives.
class PointerSpy : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(PointerEvent&) override { log->push_back(gameObject()->name() + ":down"); }
  void OnPointerUp(PointerEvent&) override { log->push_back(gameObject()->name() + ":up"); }
  void OnPointerClick(PointerEvent&) override { log->push_back(gameObject()->name() + ":click"); }
};

class RaycastTest : public UiFixture {
 protected:
  Button* MakeButton(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    Image* img = Solid(name, pos, size, Color::White(), parent);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.Add([this, name] { clicks_.push_back(name); });
    return b;
  }
  std::vector<std::string> clicks_;
};

TEST_F(RaycastTest, FrontMostGraphicIsHitFirst) {
  GameObject* back = Solid("Back", {0, 0}, {400, 400}, Color::White())->gameObject();
  Solid("Child", {0, 0}, {100, 100}, Color::White(), back);
  Solid("Later", {150, 0}, {100, 100}, Color::White());
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<Canvas>()->sortingOrder = 3;
  Solid("OnTop", {-150, 0}, {100, 100}, Color::White(), top);

  EXPECT_EQ(Raycaster::RaycastTop(C(0, 0))->name(), "Child");
  EXPECT_EQ(Raycaster::RaycastTop(C(150, 0))->name(), "Later");
  EXPECT_EQ(Raycaster::RaycastTop(C(-150, 0))->name(), "OnTop");
  EXPECT_EQ(Raycaster::RaycastTop(C(100, 100))->name(), "Back");
  EXPECT_EQ(Raycaster::RaycastTop(C(300, 300)), nullptr);
  const auto all = Raycaster::RaycastAll(C(0, 0));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].object->name(), "Back");

  canvas_->SetEnabled(false);
  EXPECT_EQ(Raycaster::RaycastTop(C(0, 0)), nullptr);
}

TEST_F(RaycastTest, CanvasGroupsAndTargetsDecideWhatBlocks) {
  MakeButton("Under", {0, 0}, {400, 400});
  GameObject* group = Box("Group", {0, 0}, {400, 400});
  auto* cg = group->AddComponent<CanvasGroup>();
  MakeButton("Over", {0, 0}, {200, 200}, group);

  Input::Tap(C(0, 0));
  Frames(1);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Over"});

  // Not interactable: still blocks, but does not click.
  cg->interactable = false;
  Input::Tap(C(0, 0));
  Frames(1);
  EXPECT_EQ(clicks_.size(), 1u);

  // Not blocking: taps pass through to what lies below.
  cg->blocksRaycasts = false;
  Input::Tap(C(0, 0));
  Frames(1);
  EXPECT_EQ(clicks_.back(), "Under");

  // A graphic that does not catch taps is skipped too.
  cg->blocksRaycasts = true;
  cg->interactable = true;
  group->child(0)->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(Raycaster::RaycastTop(C(0, 0))->name(), "Under");
}

TEST_F(RaycastTest, AlphaThresholdLetsTransparentCornersThrough) {
  Solid("Below", {0, 0}, {400, 400}, Color::White());
  Image* disc = Solid("Disc", {0, 0}, {200, 200}, Color::White());
  disc->sprite = Sprite::Circle(64);
  EXPECT_EQ(Raycaster::RaycastTop(C(95, 95))->name(), "Disc");
  disc->alphaHitTestMinimumThreshold = 0.1f;
  EXPECT_EQ(Raycaster::RaycastTop(C(95, 95))->name(), "Below");
  EXPECT_EQ(Raycaster::RaycastTop(C(0, 0))->name(), "Disc");
}

TEST_F(RaycastTest, MasksClipTapsAndPaintDropsPassToTheirRegion) {
  GameObject* viewport = Box("Viewport", {0, 0}, {200, 200});
  viewport->AddComponent<RectMask2D>();
  Solid("Item", {0, 0}, {600, 100}, Color::White(), viewport);
  EXPECT_EQ(Raycaster::RaycastTop(C(50, 0))->name(), "Item");
  EXPECT_EQ(Raycaster::RaycastTop(C(250, 0)), nullptr);

  Image* region = Solid("Region", {0, 400}, {200, 200}, Color::White());
  region->gameObject()->AddComponent<AlphaMask>();
  Solid("Drop", {0, 0}, {200, 200}, Color::White(), region->gameObject());
  EXPECT_EQ(Raycaster::RaycastTop(C(0, 400))->name(), "Region");
}

TEST_F(RaycastTest, EventsGoToTheNearestHandlerAbove) {
  std::vector<std::string> log;
  GameObject* button = Solid("Button", {0, 0}, {300, 120}, Color::White())->gameObject();
  button->AddComponent<PointerSpy>()->log = &log;
  auto* label = Box("Label", {0, 0}, {300, 120}, button)->AddComponent<Text>();
  label->text = "Play";
  Input::TapObject("Canvas/Button/Label");
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));

  // Released elsewhere: no click.
  log.clear();
  Input::PointerDown(C(0, 0));
  Input::PointerUp(C(400, 400));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up"}));
}

TEST_F(RaycastTest, TapObjectGoesThroughTheRaycastAndSaysWhatItHit) {
  Button* b = MakeButton("Play", {0, 0}, {200, 100});
  Solid("Cover", {0, 0}, {400, 400}, Color::White());
  LogCapture logs;
  EXPECT_TRUE(Input::TapObject(b->gameObject()));
  Frames(1);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(logs.Contains("[Input] tap on 'Play' hit 'Cover'"));
  EXPECT_FALSE(Input::TapObject("NoSuchThing"));
  EXPECT_TRUE(logs.Contains("no such object"));
}

TEST_F(RaycastTest, StartingADragOnAScrollViewCancelsTheClick) {
  GameObject* view = Solid("View", {0, 0}, {600, 600}, Color::White())->gameObject();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = Box("Content", {0, 0}, {600, 1200}, view);
  scroll->content = content;
  MakeButton("Item", {0, 0}, {600, 200}, content);
  Input::Drag(C(0, 0), C(0, 100), 5);
  Frames(8);
  EXPECT_TRUE(clicks_.empty());
  Input::Tap(C(0, 100));
  Frames(1);
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(RaycastTest, WorldSpaceCanvasIsHitThroughTheCamera) {
  GameObject* camObj = GameObject::Create("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 96;  // ten times zoomed in
  cam->SetPosition({0, 0, -10});
  GameObject* world = GameObject::Create("World");
  auto* wc = world->AddComponent<Canvas>();
  wc->renderMode = RenderMode::WorldSpace;
  world->transform().sizeDelta = {0, 0};
  Image* part = Solid("Part", {10, 0}, {10, 10}, Color::White(), world);
  (void)part;
  canvas_->SetEnabled(false);
  // World (10, 0) is 100 screen units right of the centre.
  EXPECT_EQ(Raycaster::RaycastTop(C(100, 0))->name(), "Part");
  EXPECT_EQ(Raycaster::RaycastTop(C(0, 0)), nullptr);
}

}  // namespace
}  // namespace vx::test
