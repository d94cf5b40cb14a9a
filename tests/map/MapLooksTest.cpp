// The map and explore screens drawn through the real scenes at phone sizes. With VEXALOO_SHOTS
// set to a folder, every state is also written there as <width>x<height>/<state>.png.
#include "ads/PlayerFixture.h"
#include "app/GameApp.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "home/HomeCanvas.h"
#include "home/HomeNavbar.h"
#include "home/HomeScreen.h"
#include "home/LevelsPage.h"
#include "home/NavbarItem.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "map/ExploreCanvas.h"
#include "map/MapCamera.h"
#include "map/MapCanvas.h"
#include "map/MapCharacter.h"
#include "map/MapController.h"
#include "map/MapPart.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/RemoteConfig.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace vx::test {
namespace {

struct Size {
  int width, height;
};

class MapLooksTest : public PlayerFixture, public testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Error);
    shots_ = (std::filesystem::temp_directory_path() / ("vx-looks-" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(Display::Init({.headless = true, .screenshotsDir = shots_, .windowWidth = GetParam().width,
                               .windowHeight = GetParam().height}));
    engine().SetSceneList(GameApp::SceneList());
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.ExploreUnlockLevel = 10; });
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackCoinMap = {{"coin_us_pack", 2000}, {"coin_ca_pack", 2500}}; });
    GameManager::Instance();
    Frames(1);
  }
  void TearDown() override {
    Display::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(shots_, ec);
    PlayerFixture::TearDown();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Warning);
  }

  void Shot(const std::string& state) {
    const char* dir = std::getenv("VEXALOO_SHOTS");
    if (!dir) return;
    Frames(1);
    const auto folder =
        std::filesystem::path(dir) / (std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Display::SaveScreenshot(folder / (state + ".png")));
  }

  /// Relative luminance of the sRGB colour.
  static float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  }
  static int CountryOf(int level) {
    const Levels* list = LevelService::Instance()->GetLevelList();
    return std::stoi(list->list[static_cast<std::size_t>((level - 1) % 205)].substr(6));
  }
  void EnterMap(int currentLevel) {
    GameManager::GameData().SetCurrentLevel(currentLevel);
    MapController::CurrentCountry() = CountryOf(currentLevel - 1);
    MapController::TargetCountry() = CountryOf(currentLevel);
    SceneMaster::EnterScene(GameScene::Map);
    Frames(2);
  }
  ExploreCanvas* OpenExplore() {
    Prefs::SetInt("explore_unlock_noticed", 1);
    HomeCanvas::_triedGift() = true;
    SceneMaster::EnterScene(GameScene::Home);
    Advance(3);
    HomeCanvas* home = nullptr;
    UIManager::Instance()->TryGetCanvas(home);
    if (!home) return nullptr;
    auto* page = dynamic_cast<LevelsPage*>(home->Navbar()->loadedPages.at("LevelsPage"));
    if (!page) return nullptr;
    page->OpenExplore();
    Advance(2);
    return dynamic_cast<ExploreCanvas*>(page->exploreCanvas);
  }

  std::string shots_;
};

TEST_P(MapLooksTest, OnArrivalTheNextCountryAndTheWalkerShowAboveTheRibbonAndButton) {
  // A middling country, the first of the second tour (small), a tall thin one, a vast one.
  for (int level : {40, 207, 82, 155}) {
    EnterMap(level);
    Advance(1.9);
    Shot("Map_walk_" + std::to_string(level));
    Advance(3.7);
    Shot("Map_arrival_" + std::to_string(level));
    MapCanvas* canvas = GameObject::Find("MapCanvas")->GetComponent<MapCanvas>();
    MapController* map = canvas->ActiveMap();
    MapPart* target = map->Part(MapController::TargetCountry());
    ASSERT_NE(target, nullptr);
    SCOPED_TRACE(target->Name());
    // On screen, in canvas units.
    const Camera* camera = map->mapCamera->camera;
    auto onScreen = [camera](Rect world) {
      const Vec3 lo = camera->WorldToScreenPoint({world.x, world.y, 0});
      const Vec3 hi = camera->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
      return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    const Rect walker = onScreen(RectTransformUtility::WorldRect(map->character->body->gameObject()));
    const Rect country = onScreen(target->Box());
    const float ribbonTop = [&] {
      const Rect r = RectTransformUtility::WorldRect(canvas->percentageRibbon);
      return r.y + r.height;
    }();
    EXPECT_GT(walker.y, ribbonTop) << "the walker stands above the ribbon";
    EXPECT_LT(walker.y + walker.height, 1920);
    EXPECT_GT(walker.x, 0);
    EXPECT_LT(walker.x + walker.width, 1080);
    // The country's middle, or its part next to the walker for one larger than the screen.
    const float cx = std::clamp(walker.x + walker.width / 2, country.x, country.x + country.width);
    const float cy = std::clamp(walker.y + walker.height / 2, country.y, country.y + country.height);
    EXPECT_GT(cy, ribbonTop) << "the country is not under the ribbon or the button";
    EXPECT_GT(cx, 0);
    EXPECT_LT(cx, 1080);
  }
}

TEST_P(MapLooksTest, TheLevelsTabReadsUnselectedOverExploreAndLeadsBackToThePath) {
  GameManager::GameData().SetCurrentLevel(60);
  ExploreCanvas* explore = OpenExplore();
  ASSERT_NE(explore, nullptr);
  HomeCanvas* home = nullptr;
  UIManager::Instance()->TryGetCanvas(home);
  NavbarItem* levels = home->Navbar()->items[static_cast<int>(HomeScreen::Levels)];
  EXPECT_FALSE(levels->isActive) << "the browser is not the levels tab's path";
  ASSERT_TRUE(Input::TapObject(levels->gameObject()));
  Advance(1);
  EXPECT_FALSE(explore->Enabled()) << "back to the level path";
  EXPECT_TRUE(levels->isActive);
  EXPECT_EQ(Played("TabSelect"), 1);

  // Over the skins tab and back, the browser is still open and the tab still unselected.
  dynamic_cast<LevelsPage*>(home->Navbar()->loadedPages.at("LevelsPage"))->OpenExplore();
  Advance(1);
  home->Navbar()->SwitchTab(static_cast<int>(HomeScreen::Skins));
  home->Navbar()->SwitchTab(static_cast<int>(HomeScreen::Levels));
  Advance(1);
  EXPECT_TRUE(explore->Enabled());
  EXPECT_FALSE(levels->isActive);
}

TEST_P(MapLooksTest, FlagsOnScreenAreMadeAtThePixelsTheyAreDrawnWith) {
  EnterMap(40);  // the Americas, Canada and Peru among the painted countries
  Advance(3.1);
  MapController* map = GameObject::Find("MapCanvas")->GetComponent<MapCanvas>()->ActiveMap();
  const Camera* camera = map->mapCamera->camera;
  const float pixelsPerUnit = GetParam().height / (2 * camera->orthographicSize);
  const Vec3 c = camera->position();
  const float halfW = camera->orthographicSize * GetParam().width / GetParam().height;
  int checked = 0;
  for (MapPart* part : map->mapParts) {
    if (!part || !part->IsFilled() || part->IsPending()) continue;
    const Rect box = part->Box();
    const bool onScreen = box.x < c.x + halfW && c.x - halfW < box.x + box.width &&
                          box.y < c.y + camera->orthographicSize && c.y - camera->orthographicSize < box.y + box.height;
    if (!onScreen) continue;
    SCOPED_TRACE(part->Name());
    ASSERT_TRUE(part->meshRenderer->sprite);
    EXPECT_NEAR(part->meshRenderer->sprite->width(), box.width * pixelsPerUnit, 1.5);
    EXPECT_NEAR(part->meshRenderer->sprite->height(), box.height * pixelsPerUnit, 1.5);
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

TEST_P(MapLooksTest, ExploreListFillsTheScreenWithBannersAcrossTheirCards) {
  GameData& data = GameManager::GameData();
  data.SetCurrentLevel(60);
  data.Coins = 2600;
  struct State {
    const char* name;
    std::vector<std::string> owned;
  };
  for (const State& state : {State{"Explore_locked", {}}, State{"Explore_owned_finished", {"us", "ca"}}}) {
    SCOPED_TRACE(state.name);
    data.OwnedPacks = state.owned;
    data.FlagPackLevels = {{"ca", 12}, {"us", 51}};
    data.FlagPackRewardClaimed = {{"us", true}};
    ExploreCanvas* explore = OpenExplore();
    ASSERT_NE(explore, nullptr);
    Shot(state.name);
    std::vector<GameObject*> cards;
    for (std::size_t i = 0; i < explore->itemRoot->childCount(); ++i) cards.push_back(explore->itemRoot->child(i));
    ASSERT_EQ(cards.size(), 2u);
    for (GameObject* card : cards) {
      const Rect c = RectTransformUtility::WorldRect(card);
      Image* banner = card->FindChild("Background")->GetComponent<Image>();
      ASSERT_TRUE(banner->sprite);
      const Rect b = RectTransformUtility::WorldRect(banner->gameObject());
      EXPECT_GE(b.width, c.width - 60) << "the banner spans its card";
      // Drawn whole: a box of the picture's proportions is not narrowed by preserveAspect.
      EXPECT_NEAR(b.width / b.height, banner->sprite->size().x / banner->sprite->size().y, 0.02f);
    }
    const Rect title = RectTransformUtility::WorldRect(explore->titleGroup->gameObject());
    const Rect first = RectTransformUtility::WorldRect(cards.front());
    const Rect last = RectTransformUtility::WorldRect(cards.back());
    const Rect navbar = RectTransformUtility::WorldRect(GameObject::Find("Navbar"));
    EXPECT_LE(first.y + first.height, title.y + 20) << "under the title";
    EXPECT_GE(last.y, navbar.y + navbar.height) << "clear of the navigation bar";
    EXPECT_LE(last.y, navbar.y + navbar.height + 60) << "and reaching down to it";
  }
}

TEST_P(MapLooksTest, PlayLabelFitsOneLineAndSecondTourReadsOnTheMap) {
  // The second tour's Bosnia and Herzegovina, the longest name of the list.
  EnterMap(205 + MainLevelOf("Level_70"));
  Advance(5.6);
  MapCanvas* canvas = GameObject::Find("MapCanvas")->GetComponent<MapCanvas>();
  Shot("Map_arrival_long_name");
  ASSERT_TRUE(Display::SaveScreenshot(std::filesystem::path(shots_) / "frame.png"));  // draws the frame
  Text* label = canvas->levelLabel;
  ASSERT_EQ(label->text, "PLAY BOSNIA AND HERZEGOVINA");
  const float width = label->preferredWidth() * label->usedFontSize() / label->fontSize;
  EXPECT_LE(width, RectTransformUtility::LocalRect(label->gameObject()).width) << "one line in its button";
  EXPECT_GE(label->usedFontSize(), 36) << "still large";

  // The banner's letters against what is drawn around them: 3:1 at least.
  auto* surface = dynamic_cast<SurfaceRenderer*>(Display::renderer());
  ASSERT_NE(surface, nullptr);
  surface->Flush();
  Text* tour = canvas->tour2Obj->FindChild("Label")->GetComponent<Text>();
  const Rect r = RectTransformUtility::WorldRect(tour->gameObject());
  std::vector<float> around;
  for (float x = r.x; x <= r.x + r.width; x += 6) {
    for (float y : {r.y - 8, r.y + r.height + 8}) around.push_back(Luminance(surface->CanvasPixel({x, y})));
  }
  std::sort(around.begin(), around.end());
  const float background = around[around.size() / 2];
  const float text = Luminance(tour->color);
  EXPECT_GE((std::max(text, background) + 0.05f) / (std::min(text, background) + 0.05f), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapLooksTest, testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vx::test
