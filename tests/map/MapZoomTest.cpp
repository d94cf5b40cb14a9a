// The player's hold on the map: pinch and wheel zoom between the walk's detail and the whole
// world, drags pan, a double tap or the walk button go back; a tap on a painted country shows
// its card; zoomed out, the counts per continent; small countries' markers at every zoom. A map
// nobody touches runs its walk exactly as before.
#include "levels/FlagCatalogue.h"
#include "levels/LevelService.h"
#include "map/FactsCard.h"
#include "map/MapCamera.h"
#include "map/MapCanvas.h"
#include "map/MapCharacter.h"
#include "map/MapController.h"
#include "map/MapData.h"
#include "map/MapFixture.h"
#include "map/MapOverview.h"
#include "map/MapPart.h"
#include "map/MapZoom.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LayoutKit.h"

#include <cmath>

namespace vx::test {
namespace {

constexpr Vec2 Middle{540, 960};

class MapZoomTest : public MapFixture {
 protected:
  void EnterAfterWinning(int currentLevel) {
    GameManager::GameData().SetCurrentLevel(currentLevel);
    MapController::CurrentCountry() = CountryOf(currentLevel - 1);
    MapController::TargetCountry() = CountryOf(currentLevel);
    SceneMaster::EnterScene(GameScene::Map);
    Frames(2);
    zoom_ = GameObject::Find("ZoomArea")->GetComponent<MapZoom>();
    ASSERT_NE(zoom_, nullptr);
    ASSERT_NE(zoom_->map, nullptr);
  }
  Camera* Cam() { return zoom_->camera; }
  float Size() { return Cam()->orthographicSize; }
  Vec2 ScreenOf(Vec2 world) {
    const Vec3 s = Cam()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  Vec2 WorldOf(Vec2 screen) {
    const Vec3 w = Cam()->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
  }
  void Tap(Vec2 screen) {
    Input::Tap(screen);
    Frames(2);
  }
  /// Zoomed out to the whole world with the wheel.
  void WholeWorld() {
    for (int i = 0; i < 20; ++i) Input::Scroll(Middle, -1);
    Frames(2);
  }

  MapZoom* zoom_ = nullptr;
};

TEST_F(MapZoomTest, UntouchedTheWalkRunsAsBefore) {
  EnterAfterWinning(103);
  const float walk = Size();
  EXPECT_FALSE(zoom_->Held());
  Advance(3.2);  // the whole walk
  EXPECT_FLOAT_EQ(Size(), walk);
  const Vec2 walker = zoom_->map->character->Position();
  const Vec3 cam = Cam()->position();
  EXPECT_NEAR(cam.x, walker.x + zoom_->mapCamera->mainOffset.x, 30) << "the camera followed the walker";
  EXPECT_FALSE(GameObject::Find("MapCanvas")->FindChild("WalkButton")->activeSelf());
  EXPECT_FALSE(GameObject::Find("MapCanvas")->FindChild("Overview")->activeSelf());
  EXPECT_EQ(log_.Unexpected({}), std::vector<std::string>{});
}

TEST_F(MapZoomTest, TheWheelZoomsAboutThePointerBetweenTheWalkAndTheWholeWorld) {
  EnterAfterWinning(103);
  const float walk = Size();
  Input::Scroll(Middle, 1);  // closer than the walk's detail: no further
  Frames(1);
  EXPECT_FLOAT_EQ(Size(), walk);
  EXPECT_FALSE(zoom_->Held()) << "nothing moved: the camera still follows the walk";
  const Vec2 pointer{300, 1200};
  const Vec2 under = WorldOf(pointer);
  Input::Scroll(pointer, -1);
  Frames(1);
  EXPECT_NEAR(Size(), walk * MapZoom::WheelStep, 0.01f);
  EXPECT_NEAR((WorldOf(pointer) - under).Length(), 0, 1.0f) << "the point under the pointer stays there";
  EXPECT_TRUE(zoom_->Held());
  Advance(1);
  EXPECT_NEAR((WorldOf(pointer) - under).Length(), 0, 1.0f) << "the camera no longer follows the walker";

  WholeWorld();
  EXPECT_FLOAT_EQ(Size(), zoom_->WorldSize());
  EXPECT_FLOAT_EQ(zoom_->Fraction(), 1);
  const MapData& data = *zoom_->map->map;
  // The whole map is on screen, corners included.
  for (Vec2 corner : {Vec2{-data.width / 2, -data.height / 2}, Vec2{data.width / 2, data.height / 2}}) {
    const Vec2 s = ScreenOf(corner);
    EXPECT_TRUE(s.x >= 0 && s.x <= 1080 && s.y >= 0 && s.y <= 1920) << s.x << ", " << s.y;
  }
}

TEST_F(MapZoomTest, TwoFingersPinchOutAndSpreadIn) {
  EnterAfterWinning(103);
  const float walk = Size();
  Input::Pinch(Middle, 600, 300, 12);  // closing: out, twice as far
  Frames(16);
  EXPECT_NEAR(Size(), walk * 2, walk * 0.1f);
  Input::Pinch(Middle, 300, 450, 12);  // opening: in
  Frames(16);
  EXPECT_NEAR(Size(), walk * 2 * 300 / 450, walk * 0.1f);
  EXPECT_EQ(log_.Unexpected({}), std::vector<std::string>{});
}

TEST_F(MapZoomTest, ADragPansAndADoubleTapOrTheWalkButtonGoBack) {
  EnterAfterWinning(103);
  const float walk = Size();
  for (const char* how : {"double tap", "walk button"}) {
    SCOPED_TRACE(how);
    const Vec3 before = Cam()->position();
    Input::Drag({540, 900}, {740, 900}, 10);
    Frames(14);
    EXPECT_TRUE(zoom_->Held());
    EXPECT_NEAR(Cam()->position().x, before.x - 200 * walk / 960, 20) << "the map follows the finger";
    Input::Scroll(Middle, -2);
    Frames(2);
    GameObject* walkButton = GameObject::Find("MapCanvas")->FindChild("WalkButton");
    ASSERT_TRUE(walkButton->activeSelf());
    if (std::string(how) == "double tap") {
      Input::Tap({540, 700});
      Frames(3);
      Input::Tap({540, 700});
      Frames(2);
    } else {
      ASSERT_TRUE(Input::TapObject(walkButton));
      Frames(2);
    }
    EXPECT_FALSE(zoom_->Held());
    Advance(MapZoom::ReturnSeconds + 1.5);
    EXPECT_FLOAT_EQ(Size(), walk);
    EXPECT_FALSE(walkButton->activeSelf());
    const Vec2 walker = zoom_->map->character->Position();
    EXPECT_NEAR(Cam()->position().x, walker.x + zoom_->mapCamera->mainOffset.x, 30) << "following again";
  }
}

TEST_F(MapZoomTest, ATapOnAPaintedCountryShowsItsCardInThePlayersLanguage) {
  FlagCatalogue::Current().ChooseLanguage({"es"});
  EnterAfterWinning(103);
  WholeWorld();
  FactsCard* card = zoom_->card;
  const std::string first = LevelService::Instance()->GetLevelList()->list[0];  // painted long ago
  MapPart* painted = zoom_->map->Part(std::stoi(first.substr(6)));
  ASSERT_TRUE(painted && painted->IsFilled());
  Tap(ScreenOf(painted->standPosition));
  ASSERT_TRUE(card->IsShown());
  EXPECT_EQ(card->Level(), "Levels/" + first);
  EXPECT_EQ(card->title->text, FlagCatalogue::Current().Name("Levels/" + first, "?"));
  EXPECT_NE(card->title->text, painted->Name()) << "in Spanish";
  Advance(1);

  MapPart* next = zoom_->map->Part(MapController::TargetCountry());  // not painted yet
  ASSERT_TRUE(next && !next->IsFilled());
  Tap(ScreenOf(next->standPosition));
  EXPECT_FALSE(card->IsShown()) << "a tap elsewhere puts the card away";
  Advance(1);
  Tap(ScreenOf(next->standPosition));
  EXPECT_FALSE(card->IsShown()) << "an unpainted country has no card";
  Advance(1.5);
  EXPECT_TRUE(GameObject::Find("MapCanvas")->FindChild("PlayButton")->activeSelf()) << "the walk went on";
}

TEST_F(MapZoomTest, SmallCountriesKeepAMarkerOfTheSameSizeOnScreen) {
  EnterAfterWinning(205);
  ASSERT_FALSE(zoom_->Markers().empty());
  std::vector<float> sizes;
  for (int step = 0; step < 3; ++step) {
    for (const auto& [number, image] : zoom_->Markers()) {
      const float onScreen = image->transform().sizeDelta.x * 960 / Size();
      EXPECT_GE(onScreen, MapZoom::MarkerSize - 0.5f) << number << " at size " << Size();
      EXPECT_TRUE(image->gameObject()->activeInHierarchy());
    }
    Input::Scroll(Middle, -4);
    Frames(2);
  }
  // A small country is found from a tap near its marker when zoomed out.
  const auto& [number, marker] = *zoom_->Markers().begin();
  MapPart* part = zoom_->map->Part(number);
  ASSERT_TRUE(part->IsFilled());
  Tap(ScreenOf(part->standPosition) + Vec2{MapZoom::MarkerReach * 0.7f, 0});
  EXPECT_TRUE(zoom_->card->IsShown());
  EXPECT_EQ(marker->color, LayoutKit::Gold) << "painted";
}

TEST_F(MapZoomTest, ZoomedOutTheOverviewCountsThePaintedFlagsPerContinent) {
  EnterAfterWinning(103);
  GameObject* overview = GameObject::Find("MapCanvas")->FindChild("Overview");
  const auto& rows = overview->GetComponent<MapOverview>()->Shown();
  int painted = 0, total = 0;
  for (const ContinentCount& c : rows) {
    EXPECT_NE(c.name, "Other") << "every main level has its continent";
    EXPECT_LE(c.painted, c.total);
    painted += c.painted;
    total += c.total;
  }
  EXPECT_EQ(painted, 102);
  EXPECT_EQ(total, 205);
  EXPECT_FALSE(overview->activeSelf());
  Input::Scroll(Middle, -1);
  Frames(2);
  EXPECT_FALSE(overview->activeSelf()) << "not close in";
  WholeWorld();
  EXPECT_TRUE(overview->activeSelf());
  EXPECT_NE(overview->GetComponent<MapOverview>()->counts->text.find(rows[0].name), std::string::npos);
}

TEST_F(MapZoomTest, TwoFingerTapsAndStrayGesturesLeaveTheMapWhole) {
  EnterAfterWinning(103);
  // The monkey's two-finger tap: both down and up in one frame.
  for (int i = 0; i < 3; ++i) {
    Input::PointerDown({300, 900}, 0);
    Input::PointerDown({800, 1100}, 1);
    Input::PointerUp({800, 1100}, 1);
    Input::PointerUp({300, 900}, 0);
    Frames(2);
  }
  EXPECT_FALSE(zoom_->card->IsShown());
  Input::Pinch(Middle, 10, 10, 3);  // fingers on one spot
  Input::Scroll(Middle, 0);
  Frames(6);
  EXPECT_TRUE(std::isfinite(Size()));
  EXPECT_GE(Size(), zoom_->WalkSize());
  EXPECT_LE(Size(), zoom_->WorldSize());
  Advance(3);
  EXPECT_TRUE(GameObject::Find("MapCanvas")->FindChild("PlayButton")->activeSelf());
}

}  // namespace
}  // namespace vx::test
