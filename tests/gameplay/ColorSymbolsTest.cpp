// Colour symbols: off unless the player turns them on; then every swatch shows its colour's
// symbol, the same colour always the same symbol within the level, and every painted region
// shows faintly the symbol of the colour it holds.
#include "GameplayFixture.h"

#include "gameplay/ColorSymbolMarks.h"
#include "gameplay/ColorSymbols.h"
#include "platform/storage/Bitmap.h"
#include "platform/ui/Sprite.h"

#include <set>

namespace vx::test {
namespace {

int France() { return MainLevelOf("Level_250"); }  // five colours, two of them decoys

class ColorSymbolsTest : public GameplayFixture {
 protected:
  void Play(int level, bool symbols) {
    ColorSymbols::SetEnabled(symbols);
    GameManager::GameData().Session.reset();
    GameController::SessionProgress().reset();
    SetLevel(level);
    GameCanvas::notFirstTime() = true;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
    ASSERT_TRUE(Controller()->levelData);
  }
  ColorSymbolMarks* Marks() {
    GameObject* symbols = Controller()->ActiveFlag->gameObject()->FindChild("Zoom/Symbols");
    return symbols ? symbols->GetComponent<ColorSymbolMarks>() : nullptr;
  }
  /// The symbol picture each shown swatch carries, by the swatch's colour index in the level.
  std::map<int, const Sprite*> SwatchSymbols() {
    std::map<int, const Sprite*> out;
    for (ColorButton* b : Palette()->colorButtons) {
      if (!b->gameObject()->activeSelf()) continue;
      const int colour = ColorSymbols::SymbolOf(Controller()->levelData->colors, b->Color());
      out[colour] = b->symbol && b->symbol->gameObject()->activeSelf() ? b->symbol->sprite.get() : nullptr;
    }
    return out;
  }
};

TEST_F(ColorSymbolsTest, OffByDefaultNothingIsAdded) {
  EXPECT_FALSE(ColorSymbols::Enabled());
  Play(France(), false);
  for (const auto& [colour, symbol] : SwatchSymbols()) EXPECT_EQ(symbol, nullptr) << colour;
  EXPECT_EQ(Marks(), nullptr);
}

TEST_F(ColorSymbolsTest, EachColourHasItsOwnSymbolThroughTheLevel) {
  // The first tour shows only the flag's own colours, the second adds decoys and another
  // order: a colour keeps its symbol whichever swatches are there.
  std::map<int, const Sprite*> first;
  for (int level : {France(), France() + GameController::TourLength}) {
    SCOPED_TRACE(level);
    Play(level, true);
    const auto symbols = SwatchSymbols();
    std::set<const Sprite*> distinct;
    for (const auto& [colour, symbol] : symbols) {
      ASSERT_NE(symbol, nullptr) << colour;
      EXPECT_EQ(symbol, ColorSymbols::Picture(colour).get()) << colour;
      distinct.insert(symbol);
      if (first.count(colour)) {
        EXPECT_EQ(first[colour], symbol) << colour;
      }
      first[colour] = symbol;
    }
    EXPECT_EQ(distinct.size(), symbols.size());
  }
  EXPECT_EQ(first.size(), Controller()->levelData->colors.size()) << "the decoys had their symbols too";
}

TEST_F(ColorSymbolsTest, PaintedRegionsShowTheirColoursSymbol) {
  Play(France(), true);
  ColorSymbolMarks* marks = Marks();
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->Shown(), (std::vector<int>{-1, -1, -1}));
  Advance(2.5);  // the palette's entrance
  Paint(0, Wrong(0));
  EXPECT_EQ(marks->Shown()[0], Wrong(0));
  Paint(0, Correct(0));  // painted over: the new colour's symbol
  Paint(2, Correct(2));
  EXPECT_EQ(marks->Shown(), (std::vector<int>{Correct(0), -1, Correct(2)}));
  GameObject* mark = marks->gameObject()->FindChild("Symbol_0");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_EQ(mark->GetComponent<Image>()->sprite, ColorSymbols::Picture(Correct(0)));
  EXPECT_LT(mark->GetComponent<Image>()->color.a, 1.0f) << "faint over the paint";
  EXPECT_FALSE(marks->gameObject()->FindChild("Symbol_1")->activeSelf());
  // Over the outline: the last thing drawn on the flag (in what the flag's zoom moves).
  GameObject* content = Area(0)->gameObject()->parent();
  EXPECT_EQ(content->child(content->childCount() - 1), marks->gameObject());
}

TEST_F(ColorSymbolsTest, TheShapesAreTellApart) {
  // Each pair of symbols differs in a good share of the smaller one's white, not only at its rim.
  std::vector<Bitmap> shapes;
  for (int i = 0; i < ColorSymbols::Count; ++i) shapes.push_back(ColorSymbols::Draw(static_cast<ColorSymbols::Shape>(i)));
  const std::size_t pixels = static_cast<std::size_t>(ColorSymbols::PictureSize) * ColorSymbols::PictureSize;
  auto white = [&](int shape, std::size_t p) {
    const std::uint8_t* px = &shapes[static_cast<std::size_t>(shape)].pixels[p * 4];
    return px[0] > 200 && px[3] > 200;
  };
  std::vector<std::size_t> area(ColorSymbols::Count, 0);
  for (int a = 0; a < ColorSymbols::Count; ++a) {
    for (std::size_t p = 0; p < pixels; ++p) area[a] += white(a, p);
    EXPECT_GT(area[a], pixels / 8) << "shape " << a << " is big enough to read";
  }
  for (int a = 0; a < ColorSymbols::Count; ++a) {
    for (int b = a + 1; b < ColorSymbols::Count; ++b) {
      std::size_t differ = 0;
      for (std::size_t p = 0; p < pixels; ++p) differ += white(a, p) != white(b, p);
      EXPECT_GT(differ, std::min(area[a], area[b]) / 8) << "shapes " << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace vx::test
