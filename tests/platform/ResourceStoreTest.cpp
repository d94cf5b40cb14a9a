#include "core/GameContext.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Sprite.h"
#include "startup/SpritePreloader.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

std::map<std::string, int> g_loads;

/// An asset that counts how often the store made it; names starting "missing" fail.
template <class Self>
struct CountedAsset {
  static std::shared_ptr<Self> LoadResource(std::string_view name) {
    ++g_loads[std::string(name)];
    if (name.starts_with("missing")) return nullptr;
    return std::make_shared<Self>();
  }
};
/// A picture-like asset of 100 bytes.
struct Counted : CountedAsset<Counted> {
  std::size_t ByteSize() const { return 100; }
};
/// A data asset that reports no size.
struct CountedData : CountedAsset<CountedData> {};

class ResourceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_loads.clear();
    store().ClearCache();
  }
  void TearDown() override {
    store().SetRecentBudget(ResourceStore::DefaultRecentBytes, ResourceStore::DefaultRecentCount);
    SpritePreloader::Release();
    store().ClearCache();
  }
  static ResourceStore& store() { return ResourceStore::Instance(); }
  static std::shared_ptr<Counted> Load(const std::string& name) { return store().Load<Counted>(name); }

  /// The sprite preloader keeps what it holds in the game's context.
  GameContext context_;
  GameContext::Scope contextScope_{context_};
};

TEST_F(ResourceStoreTest, AssetInUseIsSharedAndMadeOnce) {
  store().SetRecentBudget(0, 0);
  auto a = Load("a");
  for (int i = 0; i < 300; ++i) Load("other" + std::to_string(i));  // also past the pruning point
  EXPECT_EQ(Load("a"), a);
  EXPECT_EQ(g_loads["a"], 1);
}

TEST_F(ResourceStoreTest, UnusedAssetIsReleasedAndMadeAgain) {
  store().SetRecentBudget(0, 0);
  std::weak_ptr<Counted> first = Load("a");
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(store().LiveCount(), 0u);
  auto again = Load("a");
  ASSERT_TRUE(again);
  EXPECT_EQ(g_loads["a"], 2);
  EXPECT_EQ(store().LiveCount(), 1u);
}

TEST_F(ResourceStoreTest, ReleasedAssetsStayWarmWithinBudget) {
  struct Case {
    const char* what;
    bool sized;
    std::size_t bytes, count;
    int othersAfter;
    bool warm;
  };
  // The latest asset asked for is still held by its caller, so it is not counted.
  const Case cases[] = {
      {"pictures within the byte budget", true, 1000, 0, 3, true},
      {"pictures over the byte budget", true, 250, 10, 3, false},
      {"a picture alone over the byte budget", true, 50, 10, 0, false},
      {"data within the count budget", false, 0, 3, 3, true},
      {"data over the count budget", false, 1000, 2, 3, false},
      {"data with no count budget", false, 1000, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    store().SetRecentBudget(c.bytes, c.count);
    auto load = [&](const std::string& name) {
      return c.sized ? static_cast<bool>(Load(name)) : static_cast<bool>(store().Load<CountedData>(name));
    };
    load("a");
    for (int i = 0; i < c.othersAfter; ++i) load("other" + std::to_string(i));
    load("a");
    EXPECT_EQ(g_loads["a"], c.warm ? 1 : 2);
  }
}

TEST_F(ResourceStoreTest, AskingAgainMovesAnAssetToTheFrontOfTheRecentList) {
  store().SetRecentBudget(150, 0);
  Load("a");
  Load("b");
  Load("a");
  Load("c");  // only one released picture fits: b, asked for least recently, goes
  Load("a");
  Load("b");
  EXPECT_EQ(g_loads["a"], 1);
  EXPECT_EQ(g_loads["b"], 2);
}

TEST_F(ResourceStoreTest, MissingAssetIsTriedOnceEvenAfterPruning) {
  store().SetRecentBudget(0, 0);
  EXPECT_EQ(Load("missing"), nullptr);
  for (int i = 0; i < 600; ++i) Load("other" + std::to_string(i));
  EXPECT_EQ(Load("missing"), nullptr);
  EXPECT_EQ(g_loads["missing"], 1);
}

TEST_F(ResourceStoreTest, ForgettingWhatWasMissingLooksAgainAndKeepsTheRest) {
  auto held = Load("held");
  EXPECT_EQ(Load("missing"), nullptr);
  store().ForgetMissing();
  EXPECT_EQ(Load("missing"), nullptr);
  EXPECT_EQ(g_loads["missing"], 2);
  EXPECT_EQ(Load("held"), held);
  EXPECT_EQ(g_loads["held"], 1);
}

TEST_F(ResourceStoreTest, ClearingKeepsWhatHoldersHaveButForgetsIt) {
  auto a = Load("a");
  store().ClearCache();
  auto b = Load("a");
  EXPECT_NE(a, b);
  EXPECT_EQ(g_loads["a"], 2);
}

class SpriteStoreTest : public ResourceStoreTest {
 protected:
  void SetUp() override {
    ResourceStoreTest::SetUp();
    store().SetRoot(VEXALOO_ASSETS_DIR);
    store().SetRecentBudget(0, 0);
  }
};

TEST_F(SpriteStoreTest, SpriteIsSharedWhileDrawnAndFreedAfter) {
  std::weak_ptr<Sprite> seen;
  {
    auto logo = Sprite::Load("UI/Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->ByteSize(), static_cast<std::size_t>(logo->width()) * logo->height() * 4);
    EXPECT_EQ(Sprite::Load("UI/Logo"), logo);
    seen = logo;
  }
  EXPECT_TRUE(seen.expired());
}

TEST_F(SpriteStoreTest, PreloadedSpritesStayUntilReleased) {
  const std::vector<std::string> names = {"UI/Logo", "UI/Buttons/Button_Green"};
  SpritePreloader::LoadAll(names);
  std::vector<std::weak_ptr<Sprite>> held;
  for (const auto& n : names) {
    auto sprite = Sprite::Load(n);
    ASSERT_TRUE(sprite) << n;
    EXPECT_EQ(Sprite::Load(n), sprite) << n;
    held.push_back(sprite);
  }
  for (const auto& w : held) EXPECT_FALSE(w.expired());
  SpritePreloader::Release();
  for (const auto& w : held) EXPECT_TRUE(w.expired());
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// A broken install: a FIFO and a folder where content files should be. Reading answers nothing
// at once instead of waiting for a writer that never comes.
TEST(ResourceStoreFiles, ContentThatIsNoRegularFileReadsAsMissing) {
  const std::filesystem::path root = vx::MakeTempFolder("vx-store");
  ASSERT_EQ(::mkfifo((root / "pipe.png").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((root / "pipe.json").c_str(), 0644), 0);
  std::filesystem::create_directory(root / "folder.json");
  std::ofstream(root / "huge.png").close();
  std::filesystem::resize_file(root / "huge.png", ResourceStore::MaxAssetBytes + 1);
  auto& store = ResourceStore::Instance();
  const auto before = store.Root();
  store.SetRoot(root);
  EXPECT_FALSE(store.LoadImage("pipe.png"));
  EXPECT_FALSE(store.ReadText("pipe.json"));
  EXPECT_FALSE(store.ReadText("folder.json"));
  EXPECT_FALSE(store.ReadBytes("pipe.json"));
  EXPECT_FALSE(store.LoadImage("huge.png"));
  EXPECT_FALSE(store.ReadBytes("huge.png"));
  EXPECT_FALSE(store.Exists("pipe.png"));
  EXPECT_FALSE(store.Exists("folder.json"));
  store.SetRoot(before);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vx
