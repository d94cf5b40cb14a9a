// The wheel goes to the nearest scroll handler above what the pointer is over; a pinch is two
// pointers pressed, moved apart or together, and lifted, each seen by the drag handler.
#include "UiFixture.h"

#include "platform/input/DragHandler.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/ScrollHandler.h"

#include <map>
#include <string>
#include <vector>

namespace vx::test {
namespace {

class GestureSpy : public Component, public DragHandler, public ScrollHandler {
 public:
  std::vector<std::string> log;
  std::map<int, Vec2> last;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(PointerEvent& e) override { log.push_back("down " + std::to_string(e.pointerId)); }
  void OnPointerUp(PointerEvent& e) override { log.push_back("up " + std::to_string(e.pointerId)); }
  void OnBeginDrag(PointerEvent& e) override { log.push_back("begin " + std::to_string(e.pointerId)); }
  void OnDrag(PointerEvent& e) override { last[e.pointerId] = e.position; }
  void OnEndDrag(PointerEvent& e) override { log.push_back("end " + std::to_string(e.pointerId)); }
  void OnScroll(PointerEvent& e, float amount) override {
    log.push_back(gameObject()->name() + " scroll " + std::to_string(static_cast<int>(amount)));
    last[-1] = e.position;
  }
};

using WheelAndPinchTest = UiFixture;

TEST_F(WheelAndPinchTest, TheWheelGoesToTheNearestHandlerAboveThePointer) {
  GameObject* outer = Solid("Outer", {0, 0}, {600, 600}, Color::White())->gameObject();
  auto* outerSpy = outer->AddComponent<GestureSpy>();
  GameObject* inner = Solid("Inner", {200, 0}, {100, 100}, Color::White(), outer)->gameObject();
  GameObject* plain = Solid("Plain", {-200, 0}, {100, 100}, Color::White(), outer)->gameObject();
  auto* innerSpy = inner->AddComponent<GestureSpy>();
  (void)plain;
  Input::Scroll(C(200, 0), 2);   // on the inner handler
  Input::Scroll(C(-200, 0), -1); // on a plain child: up to the outer one
  Input::Scroll(C(450, 450), 1); // on nothing
  Frames(1);
  EXPECT_EQ(innerSpy->log, (std::vector<std::string>{"Inner scroll 2"}));
  EXPECT_EQ(outerSpy->log, (std::vector<std::string>{"Outer scroll -1"}));
  EXPECT_EQ(outerSpy->last[-1], C(-200, 0));
  innerSpy->SetEnabled(false);
  Input::Scroll(C(200, 0), 1);
  Frames(1);
  EXPECT_EQ(outerSpy->log.back(), "Outer scroll 1") << "a disabled handler is passed over";
}

TEST_F(WheelAndPinchTest, APinchMovesTwoPointersApartOrTogether) {
  GameObject* area = Solid("Area", {0, 0}, {1000, 1000}, Color::White())->gameObject();
  auto* spy = area->AddComponent<GestureSpy>();
  Input::Pinch(C(0, 0), 400, 100, 5);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 2);
  Frames(6);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(spy->log, (std::vector<std::string>{"down 0", "down 1", "begin 0", "begin 1", "up 0", "end 0", "up 1",
                                                 "end 1"}));
  EXPECT_EQ(spy->last[0], C(-50, 0));
  EXPECT_EQ(spy->last[1], C(50, 0));
}

}  // namespace
}  // namespace vx::test
