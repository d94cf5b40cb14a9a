// Pixels of shown dialogs, drawn by the in-memory renderer.
#include "platform/UiFixture.h"

#include "core/GameContext.h"
#include "platform/storage/ResourceStore.h"
#include "ui/AlertManager.h"
#include "ui/BasicModal.h"

namespace vx::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kHalfGrey{0.5f, 0.5f, 0.5f, 1};

class ModalRenderTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
    canvasObj_->transform().StretchToParent();
    Solid("Background", {0, 0}, {1080, 1920}, kWhite);
  }
  void Advance(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  GameContext context_;
  GameContext::Scope contextScope_{context_};
};

TEST_F(ModalRenderTest, ShownModalDimsTheScreenBehindItsPanel) {
  GameObject* root = Box("Modal", {0, 0}, {1080, 1920});
  Image* backdrop = Solid("Backdrop", {0, 0}, {1080, 1920}, Color{0, 0, 0, 0}, root);
  Image* panel = Solid("Panel", {0, 0}, {600, 400}, kRed, root);
  auto* modal = root->AddComponent<BasicModal>();
  modal->backdrop = backdrop;
  modal->modal = panel->gameObject();
  root->SetActive(false);

  modal->Show();
  Advance(0.6);
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 600)), kHalfGrey)) << Str(Pixel(C(0, 600)));
  EXPECT_TRUE(Near(Pixel(C(0, 0)), kRed)) << Str(Pixel(C(0, 0)));

  modal->Hide();
  Advance(0.6);
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 600)), kWhite)) << Str(Pixel(C(0, 600)));
  EXPECT_TRUE(Near(Pixel(C(0, 0)), kWhite)) << Str(Pixel(C(0, 0)));
}

TEST_F(ModalRenderTest, ErrorAlertIsDrawnOverTheScreen) {
  AlertManager::Instance()->ShowAlert("ERROR", "Failed to load ad", AlertIcon::Error);
  Advance(0.6);
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 800)), kHalfGrey)) << Str(Pixel(C(0, 800)));  // backdrop
  const Color icon = Pixel(C(0, -100 - 45));  // the red disc below the cross
  EXPECT_GT(icon.r, icon.g + 0.3f) << Str(icon);
  const Color panel = Pixel(C(-380, 0));  // panel body, left of the message
  EXPECT_TRUE(Near(panel, kWhite, 0.1f)) << Str(panel);

  AlertManager::Instance()->Dismiss();
  Advance(0.6);
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 800)), kWhite));
}

TEST_F(ModalRenderTest, TappingTheAlertsOkButtonClosesIt) {
  AlertManager* alerts = AlertManager::Instance();
  alerts->ShowAlert("SUCCESS", "The Europe flag pack is unlocked!", AlertIcon::Success);
  Advance(0.6);
  ASSERT_TRUE(Input::TapObject(alerts->closeControl));
  Frames(1);
  Advance(0.6);
  EXPECT_FALSE(alerts->modal->IsActive());
}

}  // namespace
}  // namespace vx::test
