// The palette on its own: the per-install shuffle, the pop-in, and the selection rules.
#include "GameplayFixture.h"

#include "core/RandomUtils.h"

namespace vx::test {
namespace {

class PaletteTest : public GameplayFixture {
 protected:
  PaletteController* MakePalette() {
    GameObject* root = GameObject::Create("Screen");
    root->AddComponent<Canvas>();
    GameObject* obj = GameObject::Create("Palette", root);
    obj->transform().sizeDelta = {1040, 190};
    auto* palette = obj->AddComponent<PaletteController>();
    palette->colorsRoot = obj;
    palette->colorPrefab = [](GameObject* parent) {
      GameObject* s = GameObject::Create("Swatch", parent);
      s->transform().sizeDelta = {128, 128};
      auto* swatch = s->AddComponent<ColorButton>();
      swatch->colorImage = s->AddComponent<Image>();
      swatch->button = s->AddComponent<Button>();
      swatch->outline = GameObject::Create("Outline", s);
      swatch->outline->transform().localScale = {0, 0, 0};
      return swatch;
    };
    return palette;
  }
  static std::vector<Color> Colours(int n) {
    std::vector<Color> out;
    for (int i = 0; i < n; ++i) out.push_back({i / 10.0f, 0.5f, 1 - i / 10.0f, 1});
    return out;
  }
};

TEST_F(PaletteTest, ShuffleIsFisherYatesSeededByTheInstallAndTheLevel) {
  Prefs::SetInt("RandomSeed", 4242);
  const std::vector<Color> base = Colours(6);
  auto expected = [&](int level) {
    std::vector<Color> a = base;
    SeededRandom r(4242 + level);
    for (int k = 5; k >= 1; --k) std::swap(a[k], a[r.Range(0, k + 1)]);
    return a;
  };
  GameController::currentLevel() = 7;
  std::vector<Color> a = base;
  PaletteController::Randomize(a);
  EXPECT_EQ(a, expected(7));
  std::vector<Color> again = base;
  EXPECT_EQ(PaletteController::Randomize(again), a);  // a replay of level 7 looks the same
  GameController::currentLevel() = 8;
  std::vector<Color> next = base;
  PaletteController::Randomize(next);
  EXPECT_EQ(next, expected(8));
  EXPECT_NE(next, a);
  Prefs::SetInt("RandomSeed", 77);  // another install
  std::vector<Color> other = base;
  EXPECT_NE(PaletteController::Randomize(other), next);

  for (int n : {0, 1}) {
    std::vector<Color> small = Colours(n);
    EXPECT_EQ(PaletteController::Randomize(small), Colours(n));
  }
}

TEST_F(PaletteTest, SwatchesPopInOneByOneAfterTheIntro) {
  PaletteController* palette = MakePalette();
  palette->Initialize(Colours(3), true);
  ASSERT_EQ(palette->colorButtons.size(), 3u);
  auto scale = [&](int i) { return palette->colorButtons[static_cast<std::size_t>(i)]->transform().localScale.x; };
  Advance(1.45);
  EXPECT_EQ(scale(0), 0);
  Advance(0.4);  // 1.85 s: the first is in, the second on its way
  EXPECT_FLOAT_EQ(scale(0), 1);
  EXPECT_GT(scale(1), 0);
  EXPECT_EQ(scale(2), 0);
  Advance(0.6);
  EXPECT_FLOAT_EQ(scale(2), 1);
  EXPECT_EQ(palette->SelectedIndex(), 0);

  PaletteController* still = MakePalette();
  still->Initialize(Colours(3), false);
  EXPECT_FLOAT_EQ(still->colorButtons[2]->transform().localScale.x, 1);
}

TEST_F(PaletteTest, ADroppedSelectionFallsBackToTheFirstShownSwatch) {
  PaletteController* palette = MakePalette();
  palette->Initialize(Colours(6), false);
  auto ring = [&](int i) { return palette->colorButtons[static_cast<std::size_t>(i)]->outline->transform().localScale.x; };
  Advance(0.3);
  EXPECT_FLOAT_EQ(ring(0), 1);

  Tap(palette->colorButtons[2]->gameObject());  // the player picks the third
  EXPECT_EQ(palette->SelectedIndex(), 2);
  EXPECT_EQ(audio_->CountEffects("Pop"), 1);
  Advance(0.3);
  EXPECT_FLOAT_EQ(ring(2), 1);
  EXPECT_FLOAT_EQ(ring(0), 0);

  // A hint of the fifth swatch's colour, then of the first's.
  const std::string fifth = ColorHex::Format(palette->colorButtons[4]->Color());
  palette->UpdateSelectedColor(fifth);
  EXPECT_EQ(palette->SelectedIndex(), 4);
  palette->DropColor(fifth);
  EXPECT_FALSE(palette->colorButtons[4]->gameObject()->activeSelf());
  EXPECT_EQ(palette->SelectedIndex(), 0);
  Advance(0.3);
  for (int i : {0, 1, 2, 3, 5}) EXPECT_FLOAT_EQ(ring(i), i == 0 ? 1 : 0) << i;

  const std::string first = ColorHex::Format(palette->colorButtons[0]->Color());
  palette->UpdateSelectedColor(first);
  palette->DropColor(first);
  EXPECT_EQ(palette->SelectedIndex(), 1);
  // A colour whose swatch is gone already is still found (a hint past its bound).
  palette->UpdateSelectedColor(fifth);
  EXPECT_EQ(palette->SelectedIndex(), 4);
  palette->DropColor(fifth);
  EXPECT_EQ(palette->SelectedIndex(), 1);
  palette->UpdateSelectedColor("123456");
  EXPECT_EQ(palette->SelectedIndex(), -1);
}

}  // namespace
}  // namespace vx::test
