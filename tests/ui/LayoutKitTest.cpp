#include "ui/LayoutKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using namespace LayoutKit;

class LayoutKitTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    parent_ = GameObject::Create("Parent");
  }
  GameObject* parent_ = nullptr;
};

TEST_F(LayoutKitTest, PictureWithoutASpriteStaysBlankAndUntinted) {
  Image* art = Picture("Art", parent_, "UI/Coin", {0, 0}, {80, 80}, Gold);
  ASSERT_NE(art->sprite, nullptr);
  EXPECT_EQ(art->color, Gold);

  // Filled in later (a pack's flag); the tint must not colour the empty frame meanwhile.
  Image* blank = Picture("Blank", parent_, "", {0, 0}, {80, 80}, Gold);
  EXPECT_EQ(blank->sprite, nullptr);
  EXPECT_EQ(blank->color, Color::White());
  EXPECT_FALSE(blank->raycastTarget);
}

}  // namespace
}  // namespace vx
