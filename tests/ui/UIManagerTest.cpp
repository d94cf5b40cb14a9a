#include "ui/UIManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/GameFixture.h"
#include "ui/CanvasController.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

class HomeLikeCanvas : public CanvasController {};
class LevelsLikeCanvas : public CanvasController {};
class SpecialHomeCanvas : public HomeLikeCanvas {};

class UIManagerTest : public test::GameFixture {
 protected:
  template <class T>
  T* MakeCanvas(const char* name) {
    GameObject* obj = GameObject::Create(name);
    obj->AddComponent<Canvas>();
    return obj->AddComponent<T>();
  }
  std::vector<CanvasController*>& Registry() { return UIManager::Instance()->canvases; }
};

TEST_F(UIManagerTest, CanvasesRegisterWhenCreatedAndLookupTakesTheFirstOfAType) {
  auto* first = MakeCanvas<HomeLikeCanvas>("HomeA");
  auto* levels = MakeCanvas<LevelsLikeCanvas>("Levels");
  auto* second = MakeCanvas<HomeLikeCanvas>("HomeB");
  EXPECT_EQ(Registry(), (std::vector<CanvasController*>{first, levels, second}));
  EXPECT_EQ(UIManager::Instance()->GetCanvas<HomeLikeCanvas>(), first);
  EXPECT_EQ(UIManager::Instance()->GetCanvas<LevelsLikeCanvas>(), levels);
  EXPECT_EQ(UIManager::Instance()->GetCanvas<CanvasController>(), first);
  EXPECT_EQ(first->canvas, first->GetComponent<Canvas>());
}

TEST_F(UIManagerTest, LookupFindsDerivedTypesAndReportsAbsentOnes) {
  auto* special = MakeCanvas<SpecialHomeCanvas>("Special");
  EXPECT_EQ(UIManager::Instance()->GetCanvas<HomeLikeCanvas>(), special);

  LevelsLikeCanvas* levels = nullptr;
  EXPECT_FALSE(UIManager::Instance()->TryGetCanvas(levels));
  EXPECT_EQ(levels, nullptr);
  EXPECT_FALSE(log_.Contains("GetCanvas"));

  EXPECT_EQ(UIManager::Instance()->GetCanvas<LevelsLikeCanvas>(), nullptr);
  EXPECT_TRUE(log_.Contains("[UIManager] GetCanvas: no registered canvas"));
}

TEST_F(UIManagerTest, UnregisterSkipsNullAndUnknownCanvasesWithTheirLines) {
  auto* home = MakeCanvas<HomeLikeCanvas>("Home");
  auto* stray = GameObject::Create("Stray")->AddComponent<LevelsLikeCanvas>();
  UIManager::Instance()->UnregisterCanvas(stray);  // drop it so that it is unknown
  log_.Clear();

  UIManager::Instance()->UnregisterCanvas(nullptr);
  EXPECT_EQ(log_.Count("Is null, skipping"), 1);
  UIManager::Instance()->UnregisterCanvas(stray);
  EXPECT_EQ(log_.Count("Does not include, skipping"), 1);
  EXPECT_EQ(Registry(), std::vector<CanvasController*>{home});

  UIManager::Instance()->RegisterCanvas(home);  // no duplicate check; removal takes the first
  UIManager::Instance()->UnregisterCanvas(home);
  EXPECT_EQ(Registry(), std::vector<CanvasController*>{home});
}

TEST_F(UIManagerTest, UnloadingASceneRemovesItsCanvasesButQuittingLeavesTheRegistry) {
  engine().SetSceneList({{0, {"A", [](Scene&) {
                                 GameObject* o = GameObject::Create("HomeCanvas");
                                 o->AddComponent<Canvas>();
                                 o->AddComponent<HomeLikeCanvas>();
                               }}},
                         {1, {"B", [](Scene&) {}}}});
  engine().LoadScene(0);
  engine().ProcessSceneRequests();
  ASSERT_EQ(Registry().size(), 1u);
  engine().LoadScene(1);
  Frames(1);
  EXPECT_TRUE(Registry().empty());

  engine().LoadScene(0);
  Frames(1);
  ASSERT_EQ(Registry().size(), 1u);
  engine().Quit();
  engine().LoadScene(1);
  Frames(1);
  EXPECT_EQ(Registry().size(), 1u);
}

TEST_F(UIManagerTest, ShowAndHideToggleOnlyTheCanvas) {
  auto* home = MakeCanvas<HomeLikeCanvas>("Home");
  std::vector<bool> toggles;
  home->OnToggle = [&](bool hidden) { toggles.push_back(hidden); };
  home->Hide();
  EXPECT_FALSE(home->Enabled());
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_TRUE(home->enabled());
  home->Show();
  EXPECT_TRUE(home->Enabled());
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vx
