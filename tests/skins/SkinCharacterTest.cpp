#include "support/GameFixture.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "skins/AssetManager.h"
#include "skins/SkinCharacter.h"
#include "skins/SkinData.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class SkinCharacterTest : public GameFixture {};

TEST_F(SkinCharacterTest, PlaysIdleRunsWhenToldAndMirrorsOnlyTheSideViewToTheLeft) {
  auto skin = AssetManager::Instance()->LoadSkin(2);
  ASSERT_NE(skin, nullptr);
  GameObject* parent = GameObject::Create("Holder");
  SkinCharacter* c = SkinCharacter::Create(parent, skin);
  EXPECT_EQ(c->animation(), "Idle");
  EXPECT_EQ(c->frame(), 0);
  const SkinAnimation* idle = skin->gamePrefab.Find("Idle");
  Advance(1.0 / idle->fps + 0.02);
  EXPECT_EQ(c->frame(), 1);
  ASSERT_NE(c->body()->sprite, nullptr);

  c->SetRunning(true);
  c->FaceLeft(true);
  EXPECT_EQ(c->animation(), "Running");
  EXPECT_EQ(c->frame(), 0) << "a new animation starts at its first frame";
  EXPECT_LT(c->body()->transform().localScale.x, 0);
  const SkinAnimation* run = skin->gamePrefab.Find("Running");
  EXPECT_FLOAT_EQ(c->body()->transform().sizeDelta.y, run->size.y / run->pixelsPerUnit);

  c->PlayShow();
  EXPECT_EQ(c->animation(), "StoreIdle_1");
  EXPECT_GT(c->body()->transform().localScale.x, 0) << "the pose on show faces the viewer";
  c->SetRunning(false);
  EXPECT_EQ(c->animation(), "Idle");
  EXPECT_LT(c->body()->transform().localScale.x, 0);
  EXPECT_FALSE(c->Play("Dance"));
}

TEST(SkinAnimationTest, FramesLoopOrHoldOnTheLastAndThePivotSitsBetweenTheFeet) {
  SkinAnimation anim;
  anim.frames = {"a", "b", "c"};
  anim.fps = 10;
  struct Case {
    bool loop;
    float seconds;
    int frame;
  };
  for (const Case& c : {Case{true, 0, 0}, Case{true, 0.25f, 2}, Case{true, 0.35f, 0}, Case{false, 0.35f, 2},
                        Case{false, 9, 2}}) {
    anim.loop = c.loop;
    EXPECT_EQ(anim.FrameAt(c.seconds), c.frame) << "loop " << c.loop << " at " << c.seconds;
  }
  // A map left open for decades of frames still picks a frame of the animation.
  anim.fps = 60;
  anim.loop = true;
  EXPECT_EQ(anim.FrameAt(1e9f), 0);
  anim.loop = false;
  EXPECT_EQ(anim.FrameAt(1e9f), 2);

  anim.size = {200, 400};
  anim.pivot = {100, 380};  // 20 px above the bottom edge
  anim.pixelsPerUnit = 2;
  RectTransform t;
  anim.Place(t);
  EXPECT_FLOAT_EQ(t.sizeDelta.x, 100);
  EXPECT_FLOAT_EQ(t.sizeDelta.y, 200);
  EXPECT_FLOAT_EQ(t.pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(t.pivot.y, 0.05f) << "pivot y counts up from the bottom";
  anim.pixelsPerUnit = 0;
  anim.Place(t);
  EXPECT_FLOAT_EQ(t.sizeDelta.y, 400) << "no scale rather than a division by zero";
}

TEST_F(SkinCharacterTest, GetSkinCachesTheSelectedSkinUntilTheSelectionChanges) {
  AssetManager* assets = AssetManager::Instance();
  auto first = assets->GetSkin();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->number, 1);
  EXPECT_EQ(assets->GetSkin(), first);
  GameManager::GameData().SelectedSkin = 4;
  auto fifth = assets->GetSkin();
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(fifth->number, 5);
  EXPECT_EQ(assets->lastSkin, 5);
  EXPECT_EQ(assets->LoadSkin(999), nullptr);
  EXPECT_TRUE(log_.Contains("no skin asset Skins/Skin_999"));
}

}  // namespace
}  // namespace vx::test
