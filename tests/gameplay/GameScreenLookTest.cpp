// What the player sees of the painting screen, read from rendered pixels: empty regions never
// pass for painted ones, a white swatch shows on the tray, and every palette fits its bar.
#include "GameplayFixture.h"

#include "levels/FlagPack.h"
#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <map>

namespace vx::test {
namespace {

constexpr int kTourLength = GameController::TourLength;

float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class GameScreenLookTest : public GameplayFixture {
 protected:
  void Play(int level) {
    GameManager::GameData().Session.reset();
    GameController::SessionProgress().reset();
    Prefs::SetInt("ProgressionFixed", 1);
    SetLevel(level);
    GameCanvas::notFirstTime() = true;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
    Advance(1);  // the swatches in place
  }
  void Render() {
    CanvasDrawer::Build(list_, surface_.letterbox(engine().referenceSize()));
    surface_.Render(list_, Color::Black());
    surface_.Flush();
  }
  /// Brightness of a small square of canvas around `centre`: its lowest, highest and mean.
  struct Patch {
    float low = 1, high = 0, mean = 0;
  };
  Patch Sample(Vec2 centre, float half = 24) {
    Patch p;
    int n = 0;
    for (float dy = -half; dy <= half; dy += 2) {
      for (float dx = -half; dx <= half; dx += 2) {
        const float l = Luma(surface_.CanvasPixel(centre + Vec2{dx, dy}));
        p.low = std::min(p.low, l);
        p.high = std::max(p.high, l);
        p.mean += l;
        ++n;
      }
    }
    p.mean /= static_cast<float>(n);
    return p;
  }
  int WhiteIndex() {
    const auto& colors = Controller()->levelData->colors;
    for (std::size_t k = 0; k < colors.size(); ++k) {
      if (ColorHex::Format(colors[k]) == "FFFFFF") return static_cast<int>(k);
    }
    return -1;
  }

  SurfaceRenderer surface_{540, 960};
  DrawList list_;
};

TEST_F(GameScreenLookTest, AnEmptyRegionNeverLooksPaintedWhite) {
  // Flags that are half white: each region shows the empty pattern until painted, and a region
  // painted white is flat white, unlike any empty one.
  // Japan, Poland, Indonesia
  for (int level : {MainLevelOf("Level_392"), MainLevelOf("Level_616"), MainLevelOf("Level_360")}) {
    SCOPED_TRACE(level);
    Play(level);
    const int white = WhiteIndex();
    ASSERT_GE(white, 0);
    const auto regions = Controller()->ActiveFlag->dyeAreas.size();
    Render();
    for (std::size_t i = 0; i < regions; ++i) {
      const Patch empty = Sample(Area(static_cast<int>(i))->TapPoint());
      EXPECT_GT(empty.high - empty.low, 0.06f) << "region " << i << " shows no pattern";
      EXPECT_LT(empty.mean, 0.95f) << "region " << i << " is as light as white paint";
    }
    for (std::size_t i = 0; i < regions; ++i) Paint(static_cast<int>(i), white);
    Advance(DyeArea::DropGrowSeconds + 0.05);
    Render();
    for (std::size_t i = 0; i < regions; ++i) {
      const Patch painted = Sample(Area(static_cast<int>(i))->TapPoint());
      EXPECT_LT(painted.high - painted.low, 0.02f) << "region " << i;
      EXPECT_GT(painted.low, 0.98f) << "region " << i;
    }
    Advance(Verdict + GameController::ReplayDelay + 0.1);
  }
}

TEST_F(GameScreenLookTest, AWhiteSwatchHasARimThatShowsOnTheTray) {
  Play(1);  // Japan: white and red
  const int white = WhiteIndex();
  GameObject* swatch = SwatchFor(white);
  ASSERT_NE(swatch, nullptr);
  for (ColorButton* b : Palette()->colorButtons) {  // the selection ring is not the rim
    if (b->gameObject() != swatch) Tap(b->gameObject());
  }
  Advance(0.3);
  Render();
  const Vec2 centre = RectTransformUtility::WorldPosition(swatch);
  const float tray = Luma(surface_.CanvasPixel(centre + Vec2{0, 80}));
  const float inside = Luma(surface_.CanvasPixel(centre + Vec2{0, 20}));
  for (const Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}}) {
    float darkest = 1;
    for (float r = 50; r <= 70; r += 1) darkest = std::min(darkest, Luma(surface_.CanvasPixel(centre + dir * r)));
    EXPECT_LT(darkest, std::min(tray, inside) - 0.2f) << "no rim towards " << dir.x << "," << dir.y;
  }
}

TEST_F(GameScreenLookTest, TheLargestPalettesFitTheirBarWithTapSizedSwatches) {
  // The row depends on the number of colours alone; decoys come in from the second tour and in
  // packs. One level of each palette size the content has is enough.
  std::map<std::size_t, int> levelBySize;  // palette size -> main level number in tour two
  const Levels* list = LevelService::Instance()->GetLevelList();
  for (std::size_t i = 0; i < list->list.size(); ++i) {
    const auto level = LevelService::GetLevel(*list, static_cast<int>(i));
    ASSERT_NE(level, nullptr);
    levelBySize.emplace(level->colors.size(), kTourLength + 1 + static_cast<int>(i));
  }
  std::size_t packMost = 0;
  for (const auto& pack : FlagPack::LoadAll()) {
    for (std::size_t i = 0; i < pack->levels.list.size(); ++i) {
      if (const auto level = LevelService::GetLevel(pack->levels, static_cast<int>(i))) {
        packMost = std::max(packMost, level->colors.size());
      }
    }
  }
  ASSERT_LE(packMost, levelBySize.rbegin()->first) << "a pack has a larger palette than any main level";

  for (const auto& [size, level] : levelBySize) {
    SCOPED_TRACE(::testing::Message() << size << " colours, level " << level);
    Play(level);
    const auto& buttons = Palette()->colorButtons;
    ASSERT_EQ(buttons.size(), size);
    const Rect bar = RectTransformUtility::WorldRect(Palette()->gameObject());
    float previousRight = -1e9f;
    for (ColorButton* b : buttons) {
      const Rect disc = RectTransformUtility::WorldRect(b->gameObject());
      const Rect ring = RectTransformUtility::WorldRect(b->outline);
      EXPECT_GE(std::min(disc.width, disc.height), 88.0f);
      EXPECT_GE(ring.x, bar.x);
      EXPECT_LE(ring.x + ring.width, bar.x + bar.width);
      EXPECT_GE(ring.x, 0.0f);
      EXPECT_LE(ring.x + ring.width, 1080.0f);
      EXPECT_GE(disc.x, previousRight) << "swatches overlap";
      previousRight = disc.x + disc.width;
    }
  }
}

}  // namespace
}  // namespace vx::test
