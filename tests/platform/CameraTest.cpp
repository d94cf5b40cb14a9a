#include "UiFixture.h"

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx::test {
namespace {

using CameraTest = UiFixture;

TEST_F(CameraTest, DefaultCameraMapsWorldToScreenOneToOne) {
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->SetPosition({540, 960, -10});
  EXPECT_EQ(Camera::main(), cam);
  const Vec3 w = cam->ScreenToWorldPoint({100, 200, 10});
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 200, 1e-3);
  EXPECT_NEAR(w.z, 0, 1e-3);
}

TEST_F(CameraTest, ZoomAndPositionRoundTrip) {
  auto* cam = GameObject::Create("MapCamera")->AddComponent<Camera>();
  cam->orthographicSize = 480;  // two screen units per world unit
  cam->SetPosition({1000, -50, 0});
  const Vec3 s = cam->WorldToScreenPoint({1010, -40, 5});
  EXPECT_NEAR(s.x, 540 + 20, 1e-3);
  EXPECT_NEAR(s.y, 960 + 20, 1e-3);
  EXPECT_NEAR(s.z, 5, 1e-3);
  const Vec3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, 1010, 1e-3);
  EXPECT_NEAR(back.y, -40, 1e-3);
  EXPECT_NEAR(cam->ScreenToViewportPoint({540, 480, 0}).y, 0.25f, 1e-4);

  // A screen point lands in a rectangle's own space through the camera.
  GameObject* part = GameObject::Create("Part");
  part->transform().anchoredPosition = {1010, -40};
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(part, {560, 980}, cam, local));
  EXPECT_NEAR(local.x, 0, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace vx::test
