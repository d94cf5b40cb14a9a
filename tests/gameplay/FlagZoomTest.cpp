// The flag's zoom: offered on flags with fine parts, the wheel and a pinch zoom up to 3x around
// the fingers, a drag pans and paints nothing, a double tap returns, taps on the zoomed flag
// paint what is under the finger, and the hint shows once.
#include "GameplayFixture.h"

#include "core/PrefKeys.h"
#include "gameplay/FlagZoom.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx::test {
namespace {

int Malaysia() { return MainLevelOf("Level_458"); }  // fourteen stripes 32 units tall
int France() { return MainLevelOf("Level_250"); }    // three wide stripes

class FlagZoomTest : public GameplayFixture {
 protected:
  void Play(int level) {
    SetLevel(level);
    GameCanvas::notFirstTime() = true;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
    ASSERT_NE(Controller()->ActiveFlag, nullptr);
    Advance(1.0);  // the palette's entrance
  }
  FlagZoom* Zoom() { return Controller()->ActiveFlag->gameObject()->GetComponentInChildren<FlagZoom>(); }
  Vec2 FlagCentre() { return RectTransformUtility::WorldRect(Controller()->ActiveFlag->gameObject()).Center(); }
  int Filled() {
    int n = 0;
    for (DyeArea* a : Controller()->ActiveFlag->dyeAreas) n += a->Filled() ? 1 : 0;
    return n;
  }
};

TEST_F(FlagZoomTest, OfferedOnFlagsWithFinePartsOnlyWithAHintTheFirstTime) {
  Play(France());
  EXPECT_EQ(Zoom(), nullptr);
  EXPECT_EQ(GameObject::Find("ZoomHint"), nullptr);
  Play(Malaysia());
  ASSERT_NE(Zoom(), nullptr);
  EXPECT_NE(GameObject::Find("ZoomHint"), nullptr);
  EXPECT_TRUE(Prefs::HasKey(PrefKey::FlagZoomHintShown));
  Input::Scroll(FlagCentre(), 1);  // the first touch of the flag dismisses it
  Frames(1);
  Advance(0.5);
  EXPECT_EQ(GameObject::Find("ZoomHint"), nullptr);
  Play(Malaysia());
  EXPECT_EQ(GameObject::Find("ZoomHint"), nullptr) << "the hint is shown once";
}

TEST_F(FlagZoomTest, TheWheelAndAPinchZoomAroundTheFingersUpToThreeTimes) {
  Play(Malaysia());
  FlagZoom* zoom = Zoom();
  ASSERT_NE(zoom, nullptr);
  // A point of the flag off its centre stays under the wheel while it zooms.
  const Vec2 at = FlagCentre() + Vec2{150, 60};
  DyeArea* under = Area(0);
  for (DyeArea* a : Controller()->ActiveFlag->dyeAreas) {
    if ((a->TapPoint() - at).Length() < (under->TapPoint() - at).Length()) under = a;
  }
  const Vec2 before = RectTransformUtility::WorldToLocal(under->gameObject(), at);
  Input::Scroll(at, 1);
  Frames(1);
  EXPECT_NEAR(zoom->Zoom(), FlagZoom::WheelStep, 1e-4);
  const Vec2 after = RectTransformUtility::WorldToLocal(under->gameObject(), at);
  EXPECT_NEAR(after.x, before.x, 0.5);
  EXPECT_NEAR(after.y, before.y, 0.5);
  Input::Scroll(at, 20);
  Frames(1);
  EXPECT_FLOAT_EQ(zoom->Zoom(), FlagZoom::MaxZoom);
  // Two fingers closing zoom back out, never below the whole flag.
  Input::Pinch(FlagCentre(), 300, 100);
  Frames(12);
  EXPECT_LT(zoom->Zoom(), FlagZoom::MaxZoom);
  Input::Pinch(FlagCentre(), 400, 40);
  Frames(12);
  EXPECT_FLOAT_EQ(zoom->Zoom(), 1.0f);
  EXPECT_EQ(Filled(), 0) << "a pinch paints nothing";
}

TEST_F(FlagZoomTest, ZoomedTapsPaintUnderTheFingerDragsPanAndADoubleTapReturns) {
  Play(Malaysia());
  FlagZoom* zoom = Zoom();
  ASSERT_NE(zoom, nullptr);
  Input::Scroll(FlagCentre(), 5);
  Frames(1);
  ASSERT_GT(zoom->Zoom(), 2.0f);
  // A region's tap point follows the zoom; a tap there paints it (and its group).
  int target = -1;
  for (std::size_t i = 0; i < Controller()->ActiveFlag->dyeAreas.size(); ++i) {
    if ((Area(static_cast<int>(i))->TapPoint() - FlagCentre()).Length() < 150) target = static_cast<int>(i);
  }
  ASSERT_GE(target, 0);
  Paint(target, Correct(target));
  EXPECT_TRUE(Area(target)->Filled());
  const int painted = Filled();
  // A drag pans the zoomed flag and paints nothing where it lifts.
  GameObject* content = Area(0)->gameObject()->parent();
  const Vec2 was = content->transform().anchoredPosition;
  Input::Drag(FlagCentre(), FlagCentre() + Vec2{-120, 0}, 8);
  Frames(10);
  EXPECT_LT(content->transform().anchoredPosition.x, was.x - 50);
  EXPECT_EQ(Filled(), painted);
  // A double tap goes back to the whole flag.
  Input::Tap(FlagCentre());
  Frames(2);
  Input::Tap(FlagCentre());
  Frames(2);
  Advance(FlagZoom::ReturnSeconds + 0.1);
  EXPECT_FLOAT_EQ(zoom->Zoom(), 1.0f);
  EXPECT_NEAR(content->transform().anchoredPosition.Length(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace vx::test
