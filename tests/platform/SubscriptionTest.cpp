#include "platform/core/Event.h"
#include "platform/core/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vx {
namespace {

TEST(SubscriptionTest, AListenerStaysExactlyAsLongAsItsSubscription) {
  Event<int> event;
  std::vector<int> heard;
  {
    Subscription kept = event.Subscribe([&](int v) { heard.push_back(v); });
    Subscription moved = event.Subscribe([&](int v) { heard.push_back(-v); });
    Subscription owner = std::move(moved);  // the listener goes with the subscription, not its copy
    EXPECT_FALSE(moved.Active());
    event(1);
    owner.Reset();
    EXPECT_FALSE(owner.Active());
    event(2);
    EXPECT_TRUE(kept.Active());
  }
  event(3);
  EXPECT_EQ(heard, (std::vector<int>{1, -1, 2}));
  EXPECT_TRUE(event.Empty());
}

TEST(SubscriptionTest, OutlivingItsEventIsHarmless) {
  auto event = std::make_unique<Event<>>();
  int calls = 0;
  Subscription sub = event->Subscribe([&] { ++calls; });
  Event<> copy = *event;  // a copy hears the listener but holds no subscription of it
  event.reset();
  EXPECT_FALSE(sub.Active());
  sub.Reset();
  copy();
  EXPECT_EQ(calls, 1);
}

TEST(SubscriptionTest, AListenerMayTakeItselfOffWhileTheEventRuns) {
  Event<> event;
  int calls = 0;
  auto once = std::make_shared<Subscription>();
  *once = event.Subscribe([&calls, once] {
    ++calls;
    once->Reset();
  });
  event();
  event();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.Empty());
}

}  // namespace
}  // namespace vx
