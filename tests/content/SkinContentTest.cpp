// Every skin the game can reach loads through the game's loader and names only pictures that exist.
#include "levels/FlagPack.h"
#include "platform/storage/ResourceStore.h"
#include "skins/SkinData.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace vx {
namespace {

// Skins earned by levels are indices 0..20 (one per ten levels up to 200); pack rewards add theirs.
constexpr int LevelSkinCount = 21;

std::vector<std::string> MissingPictures(const SkinData& skin) {
  auto& store = ResourceStore::Instance();
  std::vector<std::string> missing;
  auto need = [&](const std::string& name) {
    if (!store.Exists(name + ".png")) missing.push_back(name);
  };
  need(skin.icon);
  need(skin.storePose);
  if (!skin.gamePrefab.shadow.empty()) need(skin.gamePrefab.shadow);
  for (const auto& [animName, anim] : skin.gamePrefab.animations) {
    for (const auto& f : anim.frames) need(f);
  }
  return missing;
}

TEST(SkinContent, EveryReachableSkinLoadsWithAllItsPictures) {
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  std::vector<int> indices;
  for (int i = 0; i < LevelSkinCount; ++i) indices.push_back(i);
  for (const auto& pack : FlagPack::LoadAll()) {
    if (pack->skinReward >= 0) indices.push_back(pack->skinReward);
  }
  ASSERT_GE(indices.size(), 22u);
  for (int index : indices) {
    SCOPED_TRACE("skin index " + std::to_string(index));
    auto skin = SkinData::Load(SkinData::AssetName(index + 1));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->number, index + 1);
    EXPECT_EQ(MissingPictures(*skin), std::vector<std::string>{});
    const auto* walk = skin->gamePrefab.Find(skin->gamePrefab.runningAnimation);
    ASSERT_TRUE(walk);
    EXPECT_GE(walk->frames.size(), 2u) << "a walk needs frames";
  }
}

TEST(SkinContent, MalformedSkinIsRefusedWithoutAThrow) {
  std::filesystem::path root = vx::MakeTempFolder("vx-skin");
  std::filesystem::create_directories(root / "Skins");
  std::ofstream(root / "Skins" / "Skin_1.json") << R"({"number":1,"gamePrefab":{"animations":{"Idle":{"frames":[]}}}})";
  std::ofstream(root / "Skins" / "Skin_2.json") << "{not json";
  ResourceStore::Instance().SetRoot(root);
  EXPECT_FALSE(SkinData::Load("Skins/Skin_1"));
  EXPECT_FALSE(SkinData::Load("Skins/Skin_2"));
  EXPECT_FALSE(SkinData::Load("Skins/Skin_3"));
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vx
