#include "map/FlagPicture.h"
#include "map/MapCamera.h"
#include "map/MapCanvas.h"
#include "map/MapCharacter.h"
#include "map/MapController.h"
#include "map/MapData.h"
#include "map/MapPart.h"
#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "map/MapFixture.h"
#include "levels/LevelData.h"

namespace vx::test {
namespace {

class MapSceneTest : public MapFixture {
 protected:
  /// Enters the map as the level controller does after winning main level `level - 1`.
  void EnterAfterWinning(int currentLevel) {
    GameManager::GameData().SetCurrentLevel(currentLevel);
    MapController::CurrentCountry() = currentLevel > 1 ? CountryOf(currentLevel - 1) : CountryOf(1);
    MapController::TargetCountry() = CountryOf(currentLevel);
    SceneMaster::EnterScene(GameScene::Map);
    Frames(2);
  }
  MapCanvas* Canvas() {
    GameObject* obj = GameObject::Find("MapCanvas");
    return obj ? obj->GetComponent<MapCanvas>() : nullptr;
  }
  MapController* Map() { return Canvas() ? Canvas()->ActiveMap() : nullptr; }
  int FilledCount() {
    int n = 0;
    for (MapPart* p : Map()->mapParts) n += p && p->IsFilled() ? 1 : 0;
    return n;
  }
  int DrawnFlags() {
    int n = 0;
    for (MapPart* p : Map()->mapParts) n += p && p->IsFilled() && !p->IsPending() && p->meshRenderer->enabled() ? 1 : 0;
    return n;
  }
};

TEST_F(MapSceneTest, AfterLevel103HundredAndTwoCountriesAreFilledAndTheRibbonSays49) {
  EnterAfterWinning(103);
  ASSERT_NE(Map(), nullptr);
  EXPECT_TRUE(log_.Contains("Current: " + std::to_string(MapController::CurrentCountry()) +
                            " Next: " + std::to_string(MapController::TargetCountry())));
  EXPECT_EQ(FilledCount(), 102);
  // The next country is not painted yet, the one just won is.
  EXPECT_FALSE(Map()->Part(MapController::TargetCountry())->IsFilled());
  EXPECT_TRUE(Map()->Part(MapController::CurrentCountry())->IsFilled());
  Advance(0.9);
  EXPECT_EQ(DrawnFlags(), 102) << "flag pictures still pending before the walk";
  EXPECT_FLOAT_EQ(Canvas()->percentageRibbon->transform().localScale.x, 0);

  Advance(2.2);  // the walk ends at 3 s
  EXPECT_EQ(Canvas()->percentageTitle->text, "DISCOVERED 49%");
  auto next = LevelService::GetLevel(*LevelService::Instance()->GetLevelList(), 102);
  EXPECT_EQ(Canvas()->levelLabel->text, "PLAY " + MapCanvas::UpperCase(next->Name));
  EXPECT_EQ(audio_->CountEffects("MapUnlock"), 1);
  EXPECT_EQ(haptics_->kinds(), std::vector<HapticKind>{HapticKind::Medium});
}

// A session's memory is flat from about the 40th level: what the map keeps between its visits
// (one picture for each of the first countries) is complete by then, and later countries are
// made again on each visit instead.
TEST_F(MapSceneTest, WhatTheMapKeepsBetweenVisitsStopsGrowingByTheFortiethLevel) {
  const auto visit = [this](int level) {
    EnterAfterWinning(level);
    Advance(1);  // every country painted
    SceneMaster::EnterScene(GameScene::Home);
    Frames(2);
    return FlagPicture::KeptBytes();
  };
  std::size_t atForty = 0;
  for (int level = 2; level <= static_cast<int>(FlagPicture::KeptCountries) + 1; ++level) atForty = visit(level);
  EXPECT_GT(atForty, 0u);
  for (int level : {60, 120, 205}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(visit(level), atForty);
  }
}

// The map's shapes are read once a session: a visit after other assets have pushed everything
// out of the store's warm list finds them still loaded instead of parsing the file again.
TEST_F(MapSceneTest, TheMapIsReadOnceASession) {
  EnterAfterWinning(10);
  std::weak_ptr<MapData> first = ResourceStore::Instance().Load<MapData>(MapData::AssetName(0));
  ASSERT_FALSE(first.expired());
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  ResourceStore::Instance().SetRecentBudget(0, 0);
  EXPECT_FALSE(first.expired());
  ResourceStore::Instance().SetRecentBudget(ResourceStore::DefaultRecentBytes, ResourceStore::DefaultRecentCount);
  EnterAfterWinning(11);
  EXPECT_EQ(ResourceStore::Instance().Load<MapData>(MapData::AssetName(0)), first.lock());
}

TEST_F(MapSceneTest, TheWalkEndsOnTheTargetWithTheCameraOnIt) {
  EnterAfterWinning(40);
  MapController* map = Map();
  MapPart* start = map->Part(MapController::CurrentCountry());
  MapPart* target = map->Part(MapController::TargetCountry());
  ASSERT_TRUE(start && target);
  ASSERT_NE(map->character, nullptr);
  const Vec2 from = map->character->Position();
  EXPECT_EQ(from, map->StandSpot(*start, target->standPosition));
  const Vec2 end = map->StandSpot(*target, from);
  Advance(1.5);  // half-way through the walk, following closely
  EXPECT_EQ(map->mapCamera->activeOffset, 1);
  const Vec2 mid = map->character->Position();
  EXPECT_NEAR(mid.x, from.x + (end.x - from.x) * 0.25f, 40);
  Advance(1.6);
  EXPECT_EQ(map->character->Position(), end);
  EXPECT_EQ(map->mapCamera->activeOffset, 0);
  // The highlight runs from 3 s to 3.5 s.
  Advance(0.6);
  const Color c = target->meshRenderer->color;
  EXPECT_NEAR(c.a, map->mapUnlockedColor.a, 1e-3);
  EXPECT_NEAR(c.r, map->mapUnlockedColor.r, 1e-3);
  Advance(2.0);
  const Vec3 cam = map->mapCamera->Position();
  const Vec3 want{end.x + map->mapCamera->mainOffset.x, end.y + map->mapCamera->mainOffset.y, 0};
  EXPECT_NEAR(cam.x, want.x, 1.0f);
  EXPECT_NEAR(cam.y, want.y, 1.0f);
}

TEST_F(MapSceneTest, TheWalkerArrivesBesideTheNextCountryNotOverIt) {
  // Small, middling, tall and thin, and roomy countries.
  for (int level : {2, 40, 82, 155, 192}) {
    EnterAfterWinning(level);
    Advance(3.1);
    MapPart* target = Map()->Part(MapController::TargetCountry());
    ASSERT_NE(target, nullptr);
    SCOPED_TRACE(target->Name());
    const Rect country = RectTransformUtility::WorldRect(target->gameObject());
    const Rect walker = RectTransformUtility::WorldRect(Map()->character->body->gameObject());
    const float w = std::min(country.x + country.width, walker.x + walker.width) - std::max(country.x, walker.x);
    const float h = std::min(country.y + country.height, walker.y + walker.height) - std::max(country.y, walker.y);
    const float hidden = std::max(w, 0.0f) * std::max(h, 0.0f) / (country.width * country.height);
    EXPECT_LT(hidden, 0.2f) << "share of the country's box behind the walker";
    // Still at the country: no farther from its box than a step.
    const float gapX = std::max({country.x - (walker.x + walker.width), walker.x - (country.x + country.width), 0.0f});
    EXPECT_LT(gapX, 60.0f);
    EXPECT_LT(walker.y, country.y + country.height);
    EXPECT_GT(walker.y + walker.height, country.y);
  }
}

TEST_F(MapSceneTest, FadesInThenPlayButtonPopsInAtFiveSecondsAndStartsTheNextLevel) {
  EnterAfterWinning(10);
  GameObject* play = Canvas()->continueButton;
  EXPECT_GT(Canvas()->blackoutImg->color.a, 0.9f) << "fades in from black";
  Advance(1.0);
  EXPECT_NEAR(Canvas()->blackoutImg->color.a, 0, 1e-3);
  Advance(1.9);
  EXPECT_FALSE(play->activeSelf());
  Advance(0.3);
  EXPECT_TRUE(play->activeSelf());
  EXPECT_FLOAT_EQ(play->transform().localScale.x, 0) << "waits 2 s before popping in";
  Advance(2.3);
  EXPECT_NEAR(play->transform().localScale.x, 1, 1e-3);
  ASSERT_TRUE(Input::TapObject("PlayButton"));
  Frames(3);
  EXPECT_EQ(ActiveScene(), "Main");
  EXPECT_EQ(audio_->CountEffects("Button"), 1);
  EXPECT_EQ(haptics_->kinds().back(), HapticKind::Selection) << "the button's tap is felt";
}

TEST_F(MapSceneTest, OpenedFromHomeTheMapShowsAtOnceAndLeadsBackHomeOrIntoTheLevel) {
  GameManager::GameData().SetCurrentLevel(30);
  MapController::OpenFromHome(context());
  Frames(2);
  ASSERT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(MapController::CurrentCountry(), CountryOf(30));
  EXPECT_EQ(MapController::TargetCountry(), CountryOf(30));
  EXPECT_EQ(FilledCount(), 29);
  Advance(2.5);  // no walk: the ribbon and the play button come as the map fades in
  EXPECT_FALSE(Map()->character->running);
  EXPECT_EQ(Canvas()->percentageTitle->text, "DISCOVERED 14%");
  EXPECT_TRUE(Canvas()->continueButton->activeSelf());

  // The back key goes home, as the home button does.
  Input::PressKey(Input::Key::Back);
  Frames(3);
  EXPECT_EQ(ActiveScene(), "Home");
  EXPECT_FALSE(context().map.browse);

  // From home again, its play button starts the level with the full intro.
  context().play.quickStart = true;
  MapController::OpenFromHome(context());
  Frames(2);
  Advance(4.5);
  ASSERT_TRUE(Input::TapObject("PlayButton"));
  Frames(3);
  EXPECT_EQ(ActiveScene(), "Main");
  EXPECT_FALSE(context().play.quickStart);
  EXPECT_FALSE(context().map.browse);
}

TEST_F(MapSceneTest, AfterAWinTheHomeButtonLeavesTheMapToo) {
  EnterAfterWinning(12);
  ASSERT_TRUE(Input::TapObject("HomeButton"));
  Frames(3);
  EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(MapSceneTest, PlayButtonNamesTheNextFlagInCapitals) {
  EnterAfterWinning(MainLevelOf("Level_70"));
  Advance(3.1);
  EXPECT_EQ(Canvas()->levelLabel->text, "PLAY BOSNIA AND HERZEGOVINA");
  for (auto [name, upper] : {std::pair{"Curaçao", "CURAÇAO"}, {"São Tomé and Príncipe", "SÃO TOMÉ AND PRÍNCIPE"},
                             {"Åland", "ÅLAND"}, {"Türkiye", "TÜRKIYE"}, {"x ÷ y", "X ÷ Y"},
                             // the names' other languages: Polish, Turkish, Czech, Romanian, Vietnamese
                             {"Wyspy Świętego Tomasza", "WYSPY ŚWIĘTEGO TOMASZA"}, {"Kırgızistan", "KIRGIZISTAN"},
                             {"Čína", "ČÍNA"}, {"Țara Galilor", "ȚARA GALILOR"}, {"Nhật Bản", "NHẬT BẢN"},
                             {"Ísland ĸ ŉ", "ÍSLAND ĸ ŉ"}, {"bad \xC3", "BAD \xC3"}}) {
    EXPECT_EQ(MapCanvas::UpperCase(name), upper);
  }
}

TEST_F(MapSceneTest, ShareShownAndCountriesPaintedPerProgress) {
  struct Case {
    int currentLevel;
    const char* text;
    int filled;
    bool tour2;
  };
  // Over the first flags the share would stand still at 1 %: the ribbon counts them instead.
  for (const Case& c : {Case{2, "DISCOVERED 1 OF 205", 1, false}, Case{4, "DISCOVERED 3 OF 205", 3, false},
                        Case{6, "DISCOVERED 5 OF 205", 5, false}, Case{206, "DISCOVERED 0 OF 205", 0, true},
                        Case{12, "DISCOVERED 5%", 11, false},
                        Case{205, "DISCOVERED 99%", 204, false}}) {
    SCOPED_TRACE(c.currentLevel);
    EnterAfterWinning(c.currentLevel);
    EXPECT_EQ(FilledCount(), c.filled);
    EXPECT_EQ(Canvas()->tour2Obj->activeSelf(), c.tour2);
    Advance(3.1);
    EXPECT_EQ(Canvas()->percentageTitle->text, c.text);
  }
}

TEST_F(MapSceneTest, PackMapPaintsThePackLevelsAndCountsThePack) {
  auto pack = ResourceStore::Instance().Load<FlagPack>("FlagPacks/us");
  ASSERT_TRUE(pack);
  LevelService::Instance()->activeFlagPack() = pack;
  LevelService::Instance()->packLevel() = 26;
  MapController::CurrentCountry() = 25;
  MapController::TargetCountry() = 26;
  SceneMaster::EnterScene(GameScene::Map);
  Frames(2);
  ASSERT_NE(Map(), nullptr);
  EXPECT_TRUE(Map()->packMap);
  EXPECT_EQ(Map()->map->index, 1);
  EXPECT_EQ(FilledCount(), 25);
  EXPECT_FALSE(Map()->Part(26)->IsFilled());
  Advance(3.1);
  EXPECT_EQ(Canvas()->percentageTitle->text, "DISCOVERED 50%");
  EXPECT_EQ(Map()->character->Position(), Map()->StandSpot(*Map()->Part(26), Map()->character->startPos));
}

TEST(FlagPictureTest, ComposedFlagHasTheRegionColours) {
  // France: three vertical bands, blue, white, red.
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  auto level = ResourceStore::Instance().Load<LevelData>("Levels/Level_250");
  ASSERT_TRUE(level);
  const Bitmap b = FlagPicture::Compose(*level, 96);
  ASSERT_EQ(b.width, 96);
  ASSERT_EQ(b.height, 64);
  auto px = [&](int x, int y) { return &b.pixels[(static_cast<std::size_t>(y) * b.width + x) * 4]; };
  EXPECT_EQ(px(16, 32)[2], 0x95);  // blue band
  EXPECT_EQ(px(48, 32)[0], 0xFF);  // white band
  EXPECT_EQ(px(80, 32)[0], 0xED);  // red band
  EXPECT_EQ(px(80, 32)[3], 0xFF);
}

}  // namespace
}  // namespace vx::test
