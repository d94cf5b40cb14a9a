// Loads every shipped level, level list, flag pack and map through the game's loaders and
// fails on any rule the game relies on, so that no content can block a player.
#include "gameplay/FlagTapRule.h"
#include "levels/ColorHex.h"
#include "levels/FlagPack.h"
#include "levels/LevelData.h"
#include "levels/Levels.h"
#include "map/MapData.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vx {
namespace {

constexpr int MainLevelCount = 205;
// Half-width (flag units) every region has around its tap point, where a tap paints it under the
// game's tap rule (an 80-unit fingertip disc, FlagTapRule). A stripe (a region long for its
// width) may be thinner: a fingertip centred on it still covers it most, and the flag zooms.
constexpr float MinTapRadius = 20.0f;
constexpr float MinStripeTapRadius = 12.0f;
constexpr float StripeElongation = 8.0f;  // area / (pi r^2) of a stripe
// A tap lands on a region where its mask alpha is at least 0.1.
constexpr int TapAlpha = 26;
// A colour covering this share of the flag is one the player paints.
constexpr double PaintedColourShare = 0.05;
// Share of a flag its pre-drawn art (the outline's details) may cover; the flags above it are
// listed, with their share and the reason, in tools/flags/exceptions.json.
constexpr double MaxPredrawnShare = 0.20;
// Decoys differ from every colour the flag shows (over this share of it) by this CIE L*a*b*
// distance.
constexpr double DecoyMinDeltaE = 30.0;
constexpr double ShownColourShare = 0.01;
// Swatches the palette bar holds at their tap size.
constexpr std::size_t MaxPalette = 7;

/// CIE L*a*b* (1976) of an sRGB colour in 0..255.
std::array<double, 3> Lab(double r, double g, double b) {
  auto lin = [](double c) {
    c /= 255.0;
    return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
  };
  const double R = lin(r), G = lin(g), B = lin(b);
  const double x = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
  const double y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
  const double z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

std::array<double, 3> Lab(const Color& c) { return Lab(c.r * 255.0, c.g * 255.0, c.b * 255.0); }

struct Problems {
  std::string where;
  std::vector<std::string> list;
  void Add(const std::string& what) { list.push_back(where + ": " + what); }
};

/// A flag allowed past a faithfulness limit: the share measured and the reason.
struct Exception {
  double share = 0;
  std::string reason;
};
using Exceptions = std::map<std::string, Exception>;

/// The flags allowed more pre-drawn art ("predrawn") or a colour over 5 % of them they do not
/// paint ("unpainted"), by level asset name, from tools/flags/exceptions.json.
const Exceptions& ListedExceptions(const std::string& kind) {
  static const std::map<std::string, Exceptions> tables = [] {
    std::map<std::string, Exceptions> out;
    std::ifstream in(std::string(VEXALOO_SOURCE_DIR) + "/tools/flags/exceptions.json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return out;
    for (const char* k : {"predrawn", "unpainted"}) {
      if (!doc.contains(k) || !doc[k].is_object()) continue;
      for (const auto& [level, e] : doc[k].items()) {
        if (!e.is_object() || !e.contains("share") || !e["share"].is_number()) continue;
        out[k][level] = {e["share"].get<double>(), e.value("reason", std::string())};
      }
    }
    return out;
  }();
  static const Exceptions none;
  auto it = tables.find(kind);
  return it == tables.end() ? none : it->second;
}

/// A measured share against its listing: listed when over `limit`, with the share it has.
void CheckListed(const std::string& name, const std::string& kind, double share, double limit, const std::string& what,
                 Problems& p) {
  const Exceptions& listed = ListedExceptions(kind);
  auto it = listed.find(name);
  if (it == listed.end()) {
    if (share > limit) p.Add(what + " over " + std::to_string(static_cast<int>(share * 100)) + " % of the flag, not listed");
    return;
  }
  if (share <= limit) p.Add("listed as " + kind + " but within the limit");
  if (std::abs(it->second.share - share) > 0.02 || it->second.reason.empty()) {
    p.Add(kind + " share " + std::to_string(share) + " differs from the one listed, or no reason");
  }
}

/// Levels that open a list (its first ten): as simple as a first level is, and no decoys.
std::set<std::string> OpeningLevels() {
  std::set<std::string> out;
  std::vector<std::shared_ptr<Levels>> lists;
  for (const char* name : {"LevelList", "LevelList_default", "LevelList_no_region"}) lists.push_back(Levels::Load(name));
  for (const auto& pack : FlagPack::LoadAll()) lists.push_back(std::make_shared<Levels>(pack->levels));
  for (const auto& list : lists) {
    if (!list) continue;
    for (int i = 0; i < std::min<int>(10, static_cast<int>(list->list.size())); ++i) out.insert(list->AssetName(i));
  }
  return out;
}
const std::set<std::string> PricedCoinIds = {"coin_us_pack", "coin_ca_pack", "coin_de_pack",
                                             "coin_fr_pack", "coin_it_pack", "coin_ch_pack",
                                             "coin_ar_pack", "coin_br_pack", "coin_my_pack"};

class ContentValidation : public testing::Test {
 protected:
  void SetUp() override {
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  }
};

/// The flag as it is: every colour over 5 % of it painted, at most 20 % of it pre-drawn (or the
/// share listed), and decoys a player can tell from every colour the flag shows.
void CheckFaithful(const std::string& name, const LevelData& level, const Bitmap& outline, double flagArea, Problems& p) {
  const FlagTemplate& tpl = level.flagPrefab;
  std::set<int> usedSet(level.correctOrder.begin(), level.correctOrder.end());
  std::vector<std::array<double, 3>> painted;
  for (int c : usedSet) painted.push_back(Lab(level.colors[static_cast<std::size_t>(c)]));
  // The outline's details (not its lines), by coarse colour bin, in flag units.
  std::map<int, double> bins;
  double detail = 0;
  const double unit = 1.0 / (tpl.outlineScale * tpl.outlineScale);
  const std::size_t n = static_cast<std::size_t>(outline.width) * static_cast<std::size_t>(outline.height);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* px = &outline.pixels[i * 4];
    if (px[3] == 0) continue;
    const bool ink = std::abs(px[0] - 0x26) <= 24 && std::abs(px[1] - 0x26) <= 24 && std::abs(px[2] - 0x2E) <= 24;
    if (ink) continue;
    detail += px[3] / 255.0 * unit;
    if (px[3] > 200) bins[(px[0] / 16) * 256 + (px[1] / 16) * 16 + px[2] / 16] += unit;
  }
  std::vector<std::array<double, 3>> shown = painted;
  double unpainted = 0;  // the largest share of a colour that is pre-drawn only
  for (const auto& [bin, area] : bins) {
    const auto lab = Lab((bin / 256) * 16 + 8.0, ((bin / 16) % 16) * 16 + 8.0, (bin % 16) * 16 + 8.0);
    if (area >= ShownColourShare * flagArea) shown.push_back(lab);
    double nearest = 1e9;
    for (const auto& c : painted) nearest = std::min(nearest, DeltaE(c, lab));
    if (nearest > 15) unpainted = std::max(unpainted, area / flagArea);
  }
  CheckListed(name, "unpainted", unpainted, PaintedColourShare, "a colour never painted covers", p);
  CheckListed(name, "predrawn", detail / flagArea, MaxPredrawnShare, "pre-drawn art covers", p);
  for (std::size_t c = usedSet.size(); c < level.colors.size(); ++c) {
    const auto lab = Lab(level.colors[c]);
    for (const auto& s : shown) {
      if (DeltaE(lab, s) < DecoyMinDeltaE) {
        p.Add("decoy " + ColorHex::Format(level.colors[c]) + " close to a colour the flag shows");
        break;
      }
    }
  }
}

/// Every content rule of one level; images are decoded to check sizes and tap discs.
void CheckLevel(const std::string& name, bool opening, Problems& p) {
  p.where = name;
  auto level = LevelData::Load(name);
  if (!level) return p.Add("does not load");
  const auto& tpl = level->flagPrefab;
  const int regions = static_cast<int>(tpl.dyeAreas.size());
  if (level->Name.empty()) p.Add("no Name");
  if (regions == 0) p.Add("no regions");
  if (static_cast<int>(level->correctOrder.size()) != regions) {
    return p.Add("correctOrder has " + std::to_string(level->correctOrder.size()) + " entries for " +
                 std::to_string(regions) + " regions");
  }
  int maxUsed = -1;
  std::set<int> used;
  for (int c : level->correctOrder) {
    if (c < 0 || c >= static_cast<int>(level->colors.size())) return p.Add("colour index out of range");
    used.insert(c);
    maxUsed = std::max(maxUsed, c);
  }
  if (static_cast<int>(used.size()) != maxUsed + 1) p.Add("used colour indices are not 0..max contiguous");
  if (opening && level->colors.size() > used.size()) p.Add("decoys in a level that opens a list");
  if (level->colors.size() > MaxPalette) p.Add("more colours than the palette holds");
  std::set<std::string> hexes;
  for (const auto& c : level->colors) {
    if (!hexes.insert(ColorHex::Format(c)).second) p.Add("two colours share the form " + ColorHex::Format(c));
  }

  std::vector<int> groupOf(static_cast<std::size_t>(regions), -1);
  for (std::size_t g = 0; g < tpl.links.size(); ++g) {
    const auto& group = tpl.links[g];
    if (group.size() < 2) p.Add("a link group with fewer than two regions");
    for (int m : group) {
      if (m < 0 || m >= regions) return p.Add("link member out of range");
      if (groupOf[static_cast<std::size_t>(m)] >= 0) p.Add("region " + std::to_string(m) + " in two link groups");
      groupOf[static_cast<std::size_t>(m)] = static_cast<int>(g);
      if (level->correctOrder[static_cast<std::size_t>(m)] != level->correctOrder[static_cast<std::size_t>(group[0])]) {
        p.Add("linked regions with different correct colours");
      }
    }
  }

  auto& store = ResourceStore::Instance();
  auto outline = store.LoadImage(tpl.flagLayout + ".png");
  if (!outline) {
    p.Add("outline " + tpl.flagLayout + " missing");
  } else if (std::abs(outline->width - tpl.width * tpl.outlineScale) > 1 ||
             std::abs(outline->height - tpl.height * tpl.outlineScale) > 1) {
    p.Add("outline size does not match the flag");
  }
  std::vector<Bitmap> masks;
  for (int i = 0; i < regions; ++i) {
    const auto& a = tpl.dyeAreas[static_cast<std::size_t>(i)];
    auto img = store.LoadImage(a.mask + ".png");
    if (!img) return p.Add("mask " + a.mask + " missing");
    if (img->width != a.w || img->height != a.h) p.Add("mask " + a.mask + " size differs from w, h");
    if (a.x < 0 || a.y < 0 || a.x + a.w > tpl.width * tpl.maskScale + 1 || a.y + a.h > tpl.height * tpl.maskScale + 1) {
      p.Add("mask " + a.mask + " reaches outside the flag");
    }
    masks.push_back(std::move(*img));
  }
  double flagArea = 0;  // flag units covered by the regions
  for (const auto& m : masks) {
    for (std::size_t i = 3; i < m.pixels.size(); i += 4) flagArea += m.pixels[i] / 255.0;
  }
  flagArea /= tpl.maskScale * tpl.maskScale;
  if (outline && flagArea > 0) CheckFaithful(name, *level, *outline, flagArea, p);
  // alpha of region k at a point in flag units
  auto alphaAt = [&](int k, float ux, float uy) {
    const auto& a = tpl.dyeAreas[static_cast<std::size_t>(k)];
    int px = static_cast<int>(std::floor(ux * tpl.maskScale)) - a.x;
    int py = static_cast<int>(std::floor(uy * tpl.maskScale)) - a.y;
    return static_cast<int>(masks[static_cast<std::size_t>(k)].AlphaAt(px, py));
  };
  std::vector<const Bitmap*> maskRefs;
  for (const auto& m : masks) maskRefs.push_back(&m);
  const FlagTapRule rule(tpl, maskRefs);
  for (int i = 0; i < regions; ++i) {
    const auto& a = tpl.dyeAreas[static_cast<std::size_t>(i)];
    const std::string id = "region " + std::to_string(i);
    double area = 0;
    for (std::size_t k = 3; k < masks[static_cast<std::size_t>(i)].pixels.size(); k += 4) area += masks[static_cast<std::size_t>(i)].pixels[k] / 255.0;
    area /= tpl.maskScale * tpl.maskScale;
    const bool stripe = area > StripeElongation * 3.14159265 * a.tapRadius * a.tapRadius;
    const float floor = stripe ? MinStripeTapRadius : MinTapRadius;
    if (a.tapRadius < floor) p.Add(id + " too thin to tap (half-width " + std::to_string(a.tapRadius) + ")");
    if (const int got = rule.RegionAt(a.tap); got != i) {
      p.Add(id + ": a tap at its tap point paints region " + std::to_string(got));
    }
    // the claimed disc (less a pixel of anti-aliased edge) must be this region's, nobody else's
    const float r = std::max(0.0f, a.tapRadius - 1.0f / tpl.maskScale);
    bool discOk = true, reachable = true;
    for (int ring = 0; ring <= 4 && discOk; ++ring) {
      const float rr = r * static_cast<float>(ring) / 4.0f;
      const int steps = ring == 0 ? 1 : 16;
      for (int s = 0; s < steps; ++s) {
        const float ang = 6.2831853f * static_cast<float>(s) / static_cast<float>(steps);
        const float ux = a.tap.x + rr * std::cos(ang), uy = a.tap.y + rr * std::sin(ang);
        if (alphaAt(i, ux, uy) < 128) discOk = false;
        for (int k = 0; k < regions && ring == 0; ++k) {
          if (k != i && alphaAt(k, ux, uy) >= TapAlpha) reachable = false;
        }
      }
    }
    if (alphaAt(i, a.tap.x, a.tap.y) < TapAlpha) reachable = false;
    if (!reachable) p.Add(id + " cannot be reached by a tap at its tap point");
    if (!discOk) p.Add(id + " does not hold its tap disc");
  }
}

std::shared_ptr<Levels> CheckMainList(const std::string& name, std::vector<std::string>& problems) {
  auto list = Levels::Load(name);
  if (!list) {
    problems.push_back(name + " does not load");
    return nullptr;
  }
  if (static_cast<int>(list->list.size()) != MainLevelCount) problems.push_back(name + " does not hold 205 levels");
  if (std::set<std::string>(list->list.begin(), list->list.end()).size() != list->list.size()) {
    problems.push_back(name + " names a level twice");
  }
  if (!list->hintTutorial || list->hintTutorialLevel < 1 || list->hintTutorialLevel > 10) {
    problems.push_back(name + " has no early hint tutorial");
  }
  for (const auto& e : list->list) {
    if (e.rfind("Level_", 0) != 0) problems.push_back(name + ": entry " + e + " is not Level_<number>");
  }
  // the first tour opens with simple flags: few regions, few colours
  for (int i = 0; i < std::min<int>(10, static_cast<int>(list->list.size())); ++i) {
    auto level = LevelData::Load(list->AssetName(i));
    if (!level || level->correctOrder.empty()) continue;  // reported by the level rules
    const int colours = 1 + *std::max_element(level->correctOrder.begin(), level->correctOrder.end());
    if (level->flagPrefab.dyeAreas.size() > 3 || colours > 3) {
      problems.push_back(name + ": opening level " + std::to_string(i + 1) + " (" + list->list[i] + ") is not simple");
    }
  }
  return list;
}

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += "\n  " + s;
  return out;
}

TEST_F(ContentValidation, MainListsPlayTheSame205Flags) {
  std::vector<std::string> problems;
  std::set<std::string> first;
  for (const char* name : {"LevelList", "LevelList_default", "LevelList_no_region"}) {
    auto list = CheckMainList(name, problems);
    if (!list) continue;
    std::set<std::string> names(list->list.begin(), list->list.end());
    if (first.empty()) first = names;
    if (names != first) problems.push_back(std::string(name) + " plays other flags than LevelList");
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentValidation, EveryLevelObeysTheContentRules) {
  std::vector<std::string> names;
  if (auto main = Levels::Load("LevelList")) {
    for (std::size_t i = 0; i < main->list.size(); ++i) names.push_back(main->AssetName(static_cast<int>(i)));
  }
  for (const auto& pack : FlagPack::LoadAll()) {
    for (std::size_t i = 0; i < pack->levels.list.size(); ++i) {
      names.push_back(pack->levels.AssetName(static_cast<int>(i)));
    }
  }
  ASSERT_GT(names.size(), static_cast<std::size_t>(MainLevelCount));
  std::vector<std::string> problems;
  const std::set<std::string> opening = OpeningLevels();
  for (const auto& n : names) {
    Problems p;
    CheckLevel(n, opening.count(n) > 0, p);
    problems.insert(problems.end(), p.list.begin(), p.list.end());
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Join(problems);
}

TEST_F(ContentValidation, FlagPacksAreCompleteAndPointAtTheirMaps) {
  auto packs = FlagPack::LoadAll();
  EXPECT_EQ(packs.size(), ResourceStore::Instance().List(FlagPack::Folder, ".json").size())
      << "a pack file does not load";
  std::vector<std::string> problems;
  std::map<std::string, const FlagPack*> byId;
  auto& store = ResourceStore::Instance();
  for (const auto& pack : packs) {
    const std::string id = pack->id;
    if (!byId.emplace(id, pack.get()).second) problems.push_back("pack id " + id + " used twice");
    if (!PricedCoinIds.count(pack->coinId)) problems.push_back(id + ": coinId " + pack->coinId + " has no price");
    if (pack->title.empty() || pack->analyticsProgressPrefix.empty()) problems.push_back(id + ": no title or prefix");
    if (pack->hintReward < 0) problems.push_back(id + ": negative hint reward");
    for (const auto* sprite : {&pack->promoSprite, &pack->homeBgSprite, &pack->thumbnail, &pack->flagSprite}) {
      if (!store.LoadImage(*sprite + ".png")) problems.push_back(id + ": picture " + *sprite + " missing");
    }
    if (pack->levels.list.empty()) problems.push_back(id + ": no levels");
    for (std::size_t i = 0; i < pack->levels.list.size(); ++i) {
      if (!store.Exists(pack->levels.AssetName(static_cast<int>(i)) + ".json")) {
        problems.push_back(id + ": level " + pack->levels.list[i] + " missing");
      }
    }
    auto map = MapData::Load(MapData::AssetName(pack->targetMap));
    if (pack->targetMap < 1 || !map) {
      problems.push_back(id + ": target map " + std::to_string(pack->targetMap) + " missing");
      continue;
    }
    // on a pack map, part k is pack level k
    for (std::size_t k = 0; k < pack->levels.list.size(); ++k) {
      const auto* part = map->Part(static_cast<int>(k) + 1);
      if (!part || part->level != pack->levels.list[k]) {
        problems.push_back(id + ": map part " + std::to_string(k + 1) + " is not level " + pack->levels.list[k]);
      }
    }
  }
  for (auto [id, coin, map, skin] : {std::tuple{"us", "coin_us_pack", 1, 21}, std::tuple{"ca", "coin_ca_pack", 2, -1}}) {
    auto it = byId.find(id);
    if (it == byId.end()) {
      problems.push_back(std::string("pack ") + id + " missing");
      continue;
    }
    EXPECT_EQ(it->second->coinId, coin);
    EXPECT_EQ(it->second->targetMap, map);
    EXPECT_EQ(it->second->skinReward, skin);
  }
  ASSERT_TRUE(byId.count("us"));
  EXPECT_EQ(byId["us"]->levels.list.size(), 50u);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentValidation, WorldMapHasAPartOrAnEmptySlotForEveryCountry) {
  auto map = MapData::Load(MapData::AssetName(0));
  ASSERT_TRUE(map);
  auto list = Levels::Load("LevelList");
  ASSERT_TRUE(list);
  auto& store = ResourceStore::Instance();
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < list->list.size(); ++i) {
    auto level = LevelData::Load(list->AssetName(static_cast<int>(i)));
    if (!level) continue;  // reported by the level rules
    const int n = level->Number();
    const auto* part = map->Part(n);
    const bool empty = std::find(map->emptySlots.begin(), map->emptySlots.end(), n) != map->emptySlots.end();
    if (!part && !empty) problems.push_back(list->list[i] + ": no map part and no empty slot");
    if (!part && !level->noMapTransition) problems.push_back(list->list[i] + ": no map part but goes to the map");
    if (!part) continue;
    if (part->number != n || part->level != list->list[i]) problems.push_back(list->list[i] + ": part slot mismatch");
    if (part->position.x < 0 || part->position.y < 0 || part->position.x > map->width || part->position.y > map->height) {
      problems.push_back(list->list[i] + ": position off the map");
    }
    auto mask = store.LoadImage(part->mask + ".png");
    if (!mask || mask->width != part->maskW || mask->height != part->maskH) {
      problems.push_back(list->list[i] + ": part mask missing or of the wrong size");
    }
  }
  EXPECT_TRUE(store.LoadImage(map->background + ".png").has_value()) << "world map background missing";
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// ---- The loaders themselves, on a small store of broken assets ----

class BrokenContent : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("vx_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Levels");
    ResourceStore::Instance().SetRoot(root_);
  }
  void TearDown() override {
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / (name + ".json")) << text;
  }
  std::filesystem::path root_;
};

TEST_F(BrokenContent, LoadersReturnNullAndLogOnceOnBadAssets) {
  const std::string goodTemplate =
      R"("flagPrefab":{"width":900,"height":600,"maskScale":0.5,"flagLayout":"x","outlineScale":0.5,"dyeAreas":[],"links":[]})";
  struct Case {
    const char* what;
    std::string text;  // empty: the file does not exist
    const char* logged;
  } cases[] = {
      {"missing file", "", "missing asset"},
      {"not JSON", "{\"Name\":", "malformed asset"},
      {"colour not hex", R"({"Name":"A","colors":["GGHHII"],"correctOrder":[],)" + goodTemplate + "}", "RRGGBB"},
      {"order not integers", R"({"Name":"A","colors":[],"correctOrder":["0"],)" + goodTemplate + "}", "non-integer"},
      {"no template", R"({"Name":"A","colors":[],"correctOrder":[]})", "flagPrefab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.text.empty()) Write("Levels/Level_1", c.text);
    else std::filesystem::remove(root_ / "Levels/Level_1.json");
    LogCapture log;
    EXPECT_EQ(LevelData::Load("Levels/Level_1"), nullptr);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
  }
  LogCapture log;
  EXPECT_EQ(Levels::Load("LevelList"), nullptr);
  EXPECT_EQ(FlagPack::Load("FlagPacks/us"), nullptr);
  EXPECT_EQ(MapData::Load("Maps/Map_0"), nullptr);
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(BrokenContent, MapRejectsPartsOutsideOrRepeatedSlots) {
  auto map = [](const std::string& parts) {
    return R"({"index":0,"width":10,"height":10,"background":"b","maskScale":1,"slotCount":3,"emptySlots":[],"parts":[)" +
           parts + "]}";
  };
  auto part = [](int n) {
    return R"({"number":)" + std::to_string(n) +
           R"(,"x":1,"y":1,"bounds":[0,0,2,2],"mask":"m","maskX":0,"maskY":0,"maskW":2,"maskH":2,"polygons":[[[[0,0],[2,0],[2,2]]]]})";
  };
  std::filesystem::create_directories(root_ / "Maps");
  Write("Maps/Map_0", map(part(2)));
  auto ok = MapData::Load("Maps/Map_0");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->Part(1), nullptr);
  ASSERT_NE(ok->Part(2), nullptr);
  EXPECT_EQ(ok->Part(2)->polygons[0][0].size(), 3u);
  EXPECT_EQ(ok->Part(4), nullptr);
  LogCapture log;
  for (const auto& bad : {map(part(4)), map(part(0)), map(part(2) + "," + part(2))}) {
    Write("Maps/Map_0", bad);
    EXPECT_EQ(MapData::Load("Maps/Map_0"), nullptr);
  }
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(LevelDataRules, CompareColorsMatchesFirstEqualColour) {
  LevelData level;
  const Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, blue{0, 0, 1, 1};
  level.colors = {red, white, red, blue};
  level.correctOrder = {0, 1};
  EXPECT_TRUE(level.CompareColors({red, white}));
  EXPECT_TRUE(level.CompareColors({}));
  EXPECT_FALSE(level.CompareColors({white, white}));
  EXPECT_FALSE(level.CompareColors({red, Color{0.5f, 0.5f, 0.5f, 1}}));
  level.correctOrder = {2};
  EXPECT_FALSE(level.CompareColors({red})) << "a colour listed twice matches only its first position";
  level.assetName = "FlagPacks/us/Levels/Level_36";
  EXPECT_EQ(level.Number(), 36);
  level.assetName = "Levels/Other";
  EXPECT_EQ(level.Number(), -1);
}

TEST(ColorHexForm, RoundsClampsAndIgnoresAlpha) {
  EXPECT_EQ(ColorHex::Format({1, 1, 1, 0}), "FFFFFF");
  EXPECT_EQ(ColorHex::Format({-0.2f, 0.5f, 1.7f, 1}), "0080FF");
  auto c = ColorHex::Parse("ed2939");
  ASSERT_TRUE(c);
  EXPECT_EQ(ColorHex::Format(*c), "ED2939");
  EXPECT_FALSE(ColorHex::Parse("#ED293"));
  EXPECT_FALSE(ColorHex::Parse("ED29ZZ"));
}

}  // namespace
}  // namespace vx
