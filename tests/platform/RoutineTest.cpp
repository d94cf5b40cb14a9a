#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vx {
namespace {

class Host : public Component {};

/// Sets a flag when the routine frame holding it is destroyed.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

class RoutineTest : public testing::Test {
 protected:
  Host* NewHost() { return GameObject::Create("host")->AddComponent<Host>(); }
  ManualClock clock_;
  Engine engine_{&clock_};
};

Routine RecordAfter(std::function<WaitAwaiter()> wait, std::vector<std::int64_t>& frames) {
  frames.push_back(Time::frameCount());
  co_await wait();
  frames.push_back(Time::frameCount());
}

struct WaitCase {
  const char* name;
  std::function<WaitAwaiter()> wait;
  float timeScale;
  int expectedFrames;  ///< frames after the start at which it resumes; -1 = not within 120
};

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
  const std::vector<WaitCase> cases = {
      {"next frame", [] { return NextFrame(); }, 1, 1},
      {"0.5 s scaled", [] { return WaitSeconds(0.5f); }, 1, 30},
      {"0 s scaled waits one frame", [] { return WaitSeconds(0); }, 1, 1},
      {"1 s scaled at half speed", [] { return WaitSeconds(1.0f); }, 0.5f, 120},
      {"scaled frozen by time scale 0", [] { return WaitSeconds(0.1f); }, 0, -1},
      {"realtime runs at time scale 0", [] { return WaitSecondsRealtime(0.5f); }, 0, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    std::vector<std::int64_t> frames;
    Host* host = NewHost();
    engine_.Step();
    host->StartRoutine(RecordAfter(c.wait, frames));
    ASSERT_EQ(frames.size(), 1u);  // ran at once up to its wait
    for (int i = 0; i < 121 && frames.size() < 2; ++i) engine_.Step();
    if (c.expectedFrames < 0) {
      EXPECT_EQ(frames.size(), 1u);
    } else {
      ASSERT_EQ(frames.size(), 2u);
      EXPECT_EQ(frames[1] - frames[0], c.expectedFrames);
    }
    GameObject::Destroy(host->gameObject());
    Time::SetTimeScale(1);
    engine_.Step();
  }
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
  bool ready = true;
  std::vector<std::int64_t> frames;
  NewHost()->StartRoutine(RecordAfter([&] { return WaitUntil([&] { return ready; }); }, frames));
  engine_.Step();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1] - frames[0], 1);

  ready = false;
  frames.clear();
  NewHost()->StartRoutine(RecordAfter([&] { return WaitUntil([&] { return ready; }); }, frames));
  engine_.RunFor(1.0);
  EXPECT_EQ(frames.size(), 1u);
  ready = true;
  engine_.Step();
  EXPECT_EQ(frames.size(), 2u);
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await NextFrame();
  co_await NextFrame();
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await Child(log);
  log.push_back("parent after child");
  co_await NextFrame();
  log.push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
  std::vector<std::string> log;
  NewHost()->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  engine_.Step();
  engine_.Step();
  EXPECT_EQ(log.back(), "parent after child");
  engine_.Step();
  EXPECT_EQ(log.back(), "parent end");
}

Routine Forever(bool* destroyed) {
  Guard g{destroyed};
  for (;;) co_await NextFrame();
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  struct Case {
    const char* name;
    std::function<void(Host*)> stop;
  };
  const std::vector<Case> cases = {
      {"object destroyed", [](Host* h) { GameObject::Destroy(h->gameObject()); }},
      {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
      {"component disabled", [](Host* h) { h->SetEnabled(false); }},
      {"StopAllRoutines", [](Host* h) { h->StopAllRoutines(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool destroyed = false;
    Host* host = NewHost();
    host->StartRoutine(Forever(&destroyed));
    engine_.Step();
    EXPECT_FALSE(destroyed);
    c.stop(host);
    engine_.Step();
    EXPECT_TRUE(destroyed);
  }
}

Routine StopsItself(Host* host, int& after) {
  co_await NextFrame();
  host->StopAllRoutines();
  co_await NextFrame();
  ++after;
}

TEST_F(RoutineTest, RoutineMayStopItselfWhileRunning) {
  int after = 0;
  Host* host = NewHost();
  host->StartRoutine(StopsItself(host, after));
  engine_.RunFor(0.2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine_.routines().Count(), 0u);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterTheDelayAndCanBeCancelled) {
  Host* host = NewHost();
  int skip = 0, other = 0, repeat = 0;
  host->Invoke("Skip", 2.5f, [&] { ++skip; });
  host->Invoke("Other", 1.0f, [&] { ++other; });
  host->InvokeRepeating("Tick", 0.5f, 0.5f, [&] { ++repeat; });
  EXPECT_TRUE(host->IsInvoking("Skip"));
  engine_.RunFor(0.5);
  host->CancelInvoke("Other");
  EXPECT_FALSE(host->IsInvoking("Other"));
  engine_.RunFor(1.95);
  EXPECT_EQ(skip, 0);
  engine_.RunFor(0.05);
  EXPECT_EQ(skip, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(repeat, 5);
  EXPECT_FALSE(host->IsInvoking("Skip"));
  host->CancelInvoke();
  engine_.RunFor(1.0);
  EXPECT_EQ(repeat, 5);
}

TEST_F(RoutineTest, ScaledAndUnscaledClocks) {
  engine_.RunFor(1.0);
  EXPECT_NEAR(Time::time(), 1.0, 1e-6);
  Time::SetTimeScale(0.5f);
  engine_.RunFor(1.0);
  EXPECT_NEAR(Time::time(), 1.5, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 120, 1e-6);
  // A long stall is clamped for scaled time only.
  Time::SetTimeScale(1);
  engine_.Step(2.0);
  EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0, 1e-6);
}

}  // namespace
}  // namespace vx
