// Every name in every language as the screens show it: the play button's capitals are ones its
// bold font draws, and the longest names still fit the game screen's title, the trophy's label
// and the play button at their smallest sizes.
#include "levels/JsonReader.h"
#include "map/MapCanvas.h"
#include "map/NameFit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Font.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

/// Every name of every level in every language with names, English ones included.
std::vector<std::string> AllNames() {
  std::vector<std::string> out;
  for (const char* list : {"LevelList"}) {
    auto doc = JsonReader::LoadAsset("Levels", list);
    if (!doc) continue;
    for (const auto& level : doc->value("list", JsonReader::Json::array())) {
      auto l = JsonReader::LoadAsset("Levels", "Levels/" + level.get<std::string>());
      if (l) out.push_back(l->value("Name", ""));
    }
  }
  auto index = JsonReader::LoadAsset("Names", "Names/Languages");
  const JsonReader::Json languages = index ? index->value("languages", JsonReader::Json::array()) : JsonReader::Json();
  for (const auto& l : languages) {
    const std::string code = l.value("code", "");
    if (code.empty() || code == "en") continue;
    auto doc = JsonReader::LoadAsset("Names", "Names/" + code);
    if (!doc) continue;
    const JsonReader::Json all = doc->value("names", JsonReader::Json::object());
    for (const auto& [folder, levels] : all.items()) {
      for (const auto& [asset, name] : levels.items()) out.push_back(name.get<std::string>());
    }
  }
  return out;
}

TEST(LocalisedNames, TheLongestNamesFitWhereTheyAreShown) {
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  ManualClock clock;
  Engine engine(&clock);
  engine.Step();
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  struct Place {
    const char* where;
    Vec2 box;
    float smallest;
    bool wraps;  ///< always; else one line when the name fits there (FitName)
    bool capitals;
  };
  // As the screens lay them out: the game screen's title, the trophy's name, the play button.
  const Place places[] = {{"title", {1000, 110}, 40, true, false},
                          {"trophy", {920, 90}, 31, false, false},
                          {"play button", {680, 130}, 28, false, true}};
  std::vector<std::string> names = AllNames();
  ASSERT_GT(names.size(), 1000u);
  // The widest few are what can fail; measure them all at one size and check the longest.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  names.resize(60);
  for (const Place& p : places) {
    GameObject* obj = GameObject::Create(p.where, root);
    obj->transform().sizeDelta = p.box;
    auto* t = obj->AddComponent<Text>();
    t->font = "Fonts/Quicksand-Bold";
    t->fontSize = p.smallest;
    t->horizontalOverflow = Text::Wrap::Wrap;
    for (const std::string& name : names) {
      t->text = p.capitals ? "PLAY " + MapCanvas::UpperCase(name) : name;
      if (!p.wraps) FitName(*t);
      const Vec2 need = t->PreferredSize();
      const bool wrapped = t->horizontalOverflow == Text::Wrap::Wrap;
      EXPECT_LE(wrapped ? need.y : need.x, (wrapped ? p.box.y : p.box.x) + 1) << t->text << " on the " << p.where;
    }
  }
}

}  // namespace
}  // namespace vx
