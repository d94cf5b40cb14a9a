// The play button names the next flag in capitals: in every language with names, each capital
// must be one the button's bold font draws, or the label shows holes.
#include "levels/JsonReader.h"
#include "map/MapCanvas.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Font.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace vx {
namespace {

char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
  char32_t cp = len == 1 ? b : b & (0x7F >> len);
  for (std::size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}

TEST(PlayLabelGlyphs, EveryNameInCapitalsIsDrawnByTheBoldFont) {
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  auto font = ResourceStore::Instance().Load<Font>("Fonts/Quicksand-Bold");
  ASSERT_TRUE(font);
  TTF_Font* face = font->Handle(32, false);
  ASSERT_TRUE(face);
  auto index = JsonReader::LoadAsset("Names", "Names/Languages");
  ASSERT_TRUE(index);
  std::set<std::string> problems;
  int names = 0;
  const JsonReader::Json languages = index->value("languages", JsonReader::Json::array());
  for (const auto& l : languages) {
    const std::string code = l.value("code", "");
    if (code.empty() || code == "en") continue;
    auto doc = JsonReader::LoadAsset("Names", "Names/" + code);
    ASSERT_TRUE(doc) << code;
    const JsonReader::Json all = doc->value("names", JsonReader::Json::object());
    for (const auto& [folder, levels] : all.items()) {
      for (const auto& [asset, name] : levels.items()) {
        const std::string upper = MapCanvas::UpperCase(name.get<std::string>());
        ++names;
        for (std::size_t i = 0; i < upper.size();) {
          const char32_t cp = NextCodePoint(upper, i);
          if (!TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp))) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            problems.insert(code + ": " + hex + " in " + upper);
          }
        }
      }
    }
  }
  EXPECT_GT(names, 1000);
  std::string all;
  for (const auto& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace
}  // namespace vx
