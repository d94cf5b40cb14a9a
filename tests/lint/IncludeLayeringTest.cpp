// The folders are layers: a source includes only its own folder and the folders below it, so
// `platform/` never sees the game and no two game folders include each other. Each folder's
// library declares exactly the folders its sources include, so the link needs no group.
#include "lint/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vx::lint {
namespace {

/// Top layer first. Adding a folder means giving it its place here.
const std::vector<std::string> kLayers = {"app",    "home",   "startup", "gameplay", "rewards",
                                          "map",    "skins",  "ads",     "social",   "ui",
                                          "levels", "locale", "services", "core", "platform"};
/// Folders above every layer: they may include any of them and none of them includes these.
const std::set<std::string> kAboveAll = {"tests", "bench", "tools"};

/// Edges the layering forbids that the code still has; each is removed as it is mended, and an
/// entry that no longer occurs fails so the list only shrinks.
const std::set<std::pair<std::string, std::string>> kKnownExceptions = {
};

int LayerOf(const std::string& folder) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

/// Whether a source in `from` may include a header of `to`.
bool MayInclude(const std::string& from, const std::string& to) {
  if (from == to || kAboveAll.count(from)) return true;
  const int a = LayerOf(from), b = LayerOf(to);
  if (a < 0) return false;
  if (b < 0) return !kAboveAll.count(to);  // a system or third-party header, not one of ours
  return b > a;
}

/// The quoted includes of `text` that name a folder ("map/MapData.h").
std::vector<std::string> IncludedHeaders(const std::string& text) {
  static const std::regex include(R"(^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+/[^\"]*)\")", std::regex::multiline);
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1].str());
  }
  return out;
}

struct Edge {
  std::string from, to, file, header;
};

/// Every include of one of the tree's folders from another, with the file that makes it.
std::vector<Edge> FolderEdges(const std::filesystem::path& root) {
  std::vector<Edge> out;
  for (const std::string& folder : SourceFolders(root)) {
    ForEachSource(root / folder, [&](const std::filesystem::path& file) {
      for (const std::string& header : IncludedHeaders(ReadText(file))) {
        const std::string to = header.substr(0, header.find('/'));
        if (to == folder || (LayerOf(to) < 0 && !kAboveAll.count(to))) continue;
        out.push_back({folder, to, std::filesystem::relative(file, root).string(), header});
      }
    });
  }
  return out;
}

TEST(IncludeLayering, TheRuleAllowsOnlyDownwardIncludes) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  const Case cases[] = {
      {"gameplay", "map", true},        {"map", "gameplay", false},   {"rewards", "gameplay", false},
      {"levels", "services", true},     {"services", "levels", false}, {"ui", "ui", true},
      {"platform", "core", false},      {"core", "platform", true},   {"app", "home", true},
      {"core", "tests", false},         {"tests", "gameplay", true},  {"bench", "home", true},
      {"platform", "nlohmann", true},   {"newfolder", "core", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(IncludedHeaders("#include \"map/MapData.h\"\n  # include \"core/GameData.h\"\n#include <vector>\n"
                            "// #include \"ads/AdService.h\" is only a comment\n#include \"Local.h\"\n"),
            (std::vector<std::string>{"map/MapData.h", "core/GameData.h"}));
}

TEST(IncludeLayering, EveryFolderOfSourcesHasItsPlace) {
  for (const std::string& folder : SourceFolders(VEXALOO_SOURCE_DIR)) {
    EXPECT_TRUE(LayerOf(folder) >= 0 || kAboveAll.count(folder))
        << folder << "/ holds sources but has no place in the layer order";
  }
}

TEST(IncludeLayering, NoSourceIncludesAFolderAboveItsOwn) {
  std::string problems;
  std::set<std::pair<std::string, std::string>> seen;
  for (const Edge& e : FolderEdges(VEXALOO_SOURCE_DIR)) {
    if (MayInclude(e.from, e.to)) continue;
    seen.insert({e.from, e.to});
    if (!kKnownExceptions.count({e.from, e.to})) {
      problems += e.file + " includes " + e.header + ": " + e.to + "/ is not below " + e.from + "/\n";
    }
  }
  EXPECT_TRUE(problems.empty()) << problems;
  for (const auto& [from, to] : kKnownExceptions) {
    EXPECT_TRUE(seen.count({from, to})) << from << " -> " << to << " no longer occurs: drop it from the exceptions";
  }
}

/// The vx_* libraries a folder's CMakeLists.txt links its own library against.
std::set<std::string> DeclaredDeps(const std::filesystem::path& cmake, const std::string& folder) {
  const std::string text = ReadText(cmake);
  const std::regex call("(vexaloo_module|target_link_libraries)\\(\\s*vx_" + folder + "\\b([^)]*)\\)");
  static const std::regex dep(R"(\bvx_(\w+))");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
    const std::string args = (*it)[2].str();
    for (auto d = std::sregex_iterator(args.begin(), args.end(), dep); d != std::sregex_iterator(); ++d) {
      out.insert((*d)[1].str());
    }
  }
  return out;
}

TEST(IncludeLayering, EachLibraryDeclaresExactlyTheFoldersItIncludes) {
  const std::filesystem::path root = VEXALOO_SOURCE_DIR;
  std::map<std::string, std::set<std::string>> included;
  for (const Edge& e : FolderEdges(root)) included[e.from].insert(e.to);
  for (const std::string& folder : kLayers) {
    const auto cmake = root / folder / "CMakeLists.txt";
    if (!std::filesystem::exists(cmake)) continue;
    EXPECT_EQ(DeclaredDeps(cmake, folder), included[folder]) << "the libraries vx_" << folder << " links against";
  }
}

}  // namespace
}  // namespace vx::lint
