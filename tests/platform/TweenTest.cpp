#include "platform/tween/Tween.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

class Marker : public Component {};

class TweenTest : public testing::Test {
 public:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(&clock_);
    engine_->Step();  // the first frame has no delta time
    box_ = GameObject::Create("Box");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.0 / 60);
  }
  void Seconds(double s) { engine_->RunFor(s); }

  /// A float tween of `value_`, linear unless told otherwise.
  TweenHandle ValueTo(float end, float duration, Object* target = nullptr) {
    return Tween::To<float>(
               target ? target : box_, [this] { return value_; }, [this](float v) { value_ = v; },
               end, duration)
        .SetEase(Ease::Linear);
  }

  /// Records every callback of `h` into `events_` (updates only when `updates`).
  void Record(TweenHandle h, bool updates = false) {
    h.OnStart([this] { events_.push_back("start"); })
        .OnStepComplete([this] { events_.push_back("step"); })
        .OnComplete([this] { events_.push_back("complete"); })
        .OnKill([this] { events_.push_back("kill"); });
    if (updates) {
      h.OnUpdate([this] {
        if (events_.empty() || events_.back() != "update") events_.push_back("update");
      });
    }
  }

  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  GameObject* box_ = nullptr;
  float value_ = 0;
  std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

TEST_F(TweenTest, ProgressFollowsTheEaseAndEndsOnTheEndValue) {
  struct Row {
    const char* name;
    std::function<void(TweenHandle&)> setup;
    float atHalf;
  };
  const Row rows[] = {
      {"default is out-quad", [](TweenHandle& h) { h.SetEase(Ease::OutQuad); }, 7.5f},
      {"linear", [](TweenHandle&) {}, 5.0f},
      {"in-cubic", [](TweenHandle& h) { h.SetEase(Ease::InCubic); }, 1.25f},
      {"out-back overshoot 0", [](TweenHandle& h) { h.SetEase(Ease::OutBack, 0); }, 8.75f},
      {"custom curve", [](TweenHandle& h) { h.SetEase([](float t) { return t * t; }); }, 2.5f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    value_ = 0;
    TweenHandle h = ValueTo(10, 1);
    r.setup(h);
    Frames(30);
    EXPECT_NEAR(value_, r.atHalf, 1e-3);
    EXPECT_TRUE(h.IsPlaying());
    Frames(31);
    EXPECT_EQ(value_, 10.0f);
    EXPECT_FALSE(h.IsActive());
  }
  // A fresh tween without SetEase uses out-quad.
  value_ = 0;
  Tween::To<float>(box_, [this] { return value_; }, [this](float v) { value_ = v; }, 10, 1);
  Frames(30);
  EXPECT_NEAR(value_, 7.5f, 1e-3);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItStarts) {
  TweenHandle h = ValueTo(10, 1).SetDelay(0.5f);
  Record(h);
  Frames(15);
  EXPECT_TRUE(h.IsPlaying());  // waiting out the delay counts as playing
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(value_, 0.0f);
  value_ = 4;  // changed during the delay: the tween starts from here
  Frames(16);
  EXPECT_EQ(events_, Events{"start"});
  Frames(29);  // 1 s in all: half of the tween
  EXPECT_NEAR(value_, 7.0f, 1e-2);
  EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-3);
}

TEST_F(TweenTest, Loops) {
  struct Row {
    const char* name;
    int loops;
    LoopType type;
    double seconds;
    float expected;
    bool active;
  };
  const Row rows[] = {
      {"restart, second loop", 2, LoopType::Restart, 1.25, 2.5f, true},
      {"restart, done", 2, LoopType::Restart, 2.5, 10.0f, false},
      {"yoyo, way back", 2, LoopType::Yoyo, 1.25, 7.5f, true},
      {"yoyo, even count ends at start", 2, LoopType::Yoyo, 2.5, 0.0f, false},
      {"yoyo, odd count ends at end", 3, LoopType::Yoyo, 3.5, 10.0f, false},
      {"incremental", 2, LoopType::Incremental, 1.5, 15.0f, true},
      {"incremental, done", 2, LoopType::Incremental, 2.5, 20.0f, false},
      {"yoyo forever", -1, LoopType::Yoyo, 11.25, 7.5f, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Tween::Kill(box_);
    value_ = 0;
    TweenHandle h = ValueTo(10, 1).SetLoops(r.loops, r.type);
    Seconds(r.seconds);
    EXPECT_NEAR(value_, r.expected, 1e-2);
    EXPECT_EQ(h.IsActive(), r.active);
  }
}

TEST_F(TweenTest, AttentionPulseLoopsFourTimesThenRestartsAfterARest) {
  // Four yoyo loops up to 1.1, then from the completion a new pulse after 2 s.
  int pulses = 0;
  std::function<void(float)> pulse = [&](float delay) {
    ++pulses;
    Tween::DOScale(box_, 1.1f, 0.25f)
        .SetEase(Ease::OutSine)
        .SetLoops(4, LoopType::Yoyo)
        .SetDelay(delay)
        .OnComplete([&] { pulse(2.0f); });
  };
  pulse(0);
  Seconds(0.25 + 1.0 / 60);
  EXPECT_NEAR(box_->transform().localScale.x, 1.1f, 0.02f);
  Seconds(0.9);
  EXPECT_EQ(pulses, 2);  // the first pulse is over, its successor waits
  EXPECT_FLOAT_EQ(box_->transform().localScale.x, 1.0f);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(box_->transform().localScale.x, 1.0f);  // still resting
  Seconds(0.6);
  EXPECT_GT(box_->transform().localScale.x, 1.01f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
  float scaled = 0, unscaled = 0;
  bool fired = false;
  Tween::ToFloat(box_, 0, 10, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tween::ToFloat(box_, 0, 10, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Tween::DelayedCall(box_, 0.25f, [&] { fired = true; }, /*unscaled=*/true);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 5.0f, 1e-2);
  EXPECT_TRUE(fired);
  Time::SetTimeScale(1);
  Frames(30);
  EXPECT_NEAR(scaled, 5.0f, 1e-2);
}

TEST_F(TweenTest, CallbacksFireInOrder) {
  TweenHandle h = ValueTo(10, 0.5f).SetLoops(2, LoopType::Yoyo);
  Record(h, /*updates=*/true);
  Seconds(1.1);
  EXPECT_EQ(events_, (Events{"start", "update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillAndComplete) {
  struct Row {
    const char* name;
    std::function<void(TweenHandle&)> setup;
    std::function<void(TweenHandle&)> op;
    float value;
    Events events;
    bool active;
  };
  const auto none = [](TweenHandle&) {};
  const Row rows[] = {
      {"kill keeps the value", none, [](TweenHandle& h) { h.Kill(); }, 5, {"start", "kill"}, false},
      {"kill and complete", none, [](TweenHandle& h) { h.Kill(true); }, 10,
       {"start", "step", "complete", "kill"}, false},
      {"complete", none, [](TweenHandle& h) { h.Complete(); }, 10,
       {"start", "step", "complete", "kill"}, false},
      {"complete without autokill stays", [](TweenHandle& h) { h.SetAutoKill(false); },
       [](TweenHandle& h) { h.Complete(); }, 10, {"start", "step", "complete"}, true},
      {"complete during the delay starts first", [](TweenHandle& h) { h.SetDelay(5); },
       [](TweenHandle& h) { h.Complete(); }, 10, {"start", "step", "complete", "kill"}, false},
      {"complete of a yoyo pair ends at the start", [](TweenHandle& h) { h.SetLoops(2, LoopType::Yoyo); },
       [](TweenHandle& h) { h.Complete(); }, 0, {"start", "step", "complete", "kill"}, false},
      {"infinite loops ignore complete", [](TweenHandle& h) { h.SetLoops(-1); },
       [](TweenHandle& h) { h.Complete(); }, 5, {"start"}, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Tween::Kill(box_);
    value_ = 0;
    events_.clear();
    TweenHandle h = ValueTo(10, 1);
    r.setup(h);
    Record(h);
    Frames(30);
    r.op(h);
    EXPECT_NEAR(value_, r.value, 1e-3);
    EXPECT_EQ(events_, r.events);
    EXPECT_EQ(h.IsActive(), r.active);
    EXPECT_FALSE(h.IsPlaying() && h.IsComplete());
    Frames(2);  // nothing more happens
    EXPECT_EQ(events_, r.events);
  }
}

TEST_F(TweenTest, KillAllOnTarget) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "with complete" : "plain");
    GameObject* other = GameObject::Create("Other");
    box_->transform().localScale = {1, 1, 1};
    value_ = 0;
    TweenHandle a = ValueTo(10, 1);
    TweenHandle b = Tween::DOScale(box_, 2.0f, 1);
    TweenHandle c = Tween::DOScale(other, 3.0f, 1);
    Frames(6);
    EXPECT_TRUE(Tween::IsTweening(box_));
    Tween::Kill(box_, complete);
    EXPECT_FALSE(Tween::IsTweening(box_));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(value_ == 10.0f, complete);
    EXPECT_EQ(box_->transform().localScale.x == 2.0f, complete);
    GameObject::Destroy(other);
    Frames(1);
  }
  Frames(1);
  EXPECT_EQ(engine_->tweens().Count(), 0u);
}

TEST_F(TweenTest, TargetDestroyedMidTweenDiesSilently) {
  struct Row {
    const char* name;
    std::function<Object*(TweenTest&)> makeTarget;
    std::function<void(Object*)> destroy;
  };
  const Row rows[] = {
      {"object", [](TweenTest&) { return static_cast<Object*>(GameObject::Create("Victim")); },
       [](Object* o) { GameObject::Destroy(static_cast<GameObject*>(o)); }},
      {"child of a destroyed parent",
       [](TweenTest& t) { return static_cast<Object*>(GameObject::Create("Child", t.box_)); },
       [](Object* o) { GameObject::Destroy(static_cast<GameObject*>(o)->parent()); }},
      {"component", [](TweenTest& t) { return static_cast<Object*>(t.box_->AddComponent<Marker>()); },
       [](Object* o) { GameObject::Destroy(static_cast<Component*>(o)); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    events_.clear();
    Handle<GameObject> box(box_);
    Object* target = r.makeTarget(*this);
    TweenHandle h = ValueTo(10, 1, target);
    Record(h, true);
    Frames(15);
    r.destroy(target);
    Frames(1);  // destruction happens at the end of this frame
    events_.clear();
    Frames(3);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(h.IsActive());
    h.Complete();  // safe on a dead tween
    h.SetDelay(1).Kill(true);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(engine_->tweens().Count(), 0u);
    if (!box) box_ = GameObject::Create("Box");
  }
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTween) {
  // In OnComplete: the kill is a no-op (autokill follows), OnKill fires once.
  TweenHandle a = ValueTo(10, 0.5f);
  a.OnComplete([&] { a.Kill(); }).OnKill([&] { events_.push_back("kill"); });
  // In OnUpdate: stops at once, never completes.
  float other = 0;
  TweenHandle b;
  b = Tween::ToFloat(box_, 0, 10, 1, [&](float v) {
        other = v;
        if (v > 2) b.Kill();
      })
          .SetEase(Ease::Linear)
          .OnComplete([&] { events_.push_back("b complete"); });
  // Killing every tween of the target from inside one of them.
  float third = 0;
  TweenHandle c = Tween::ToFloat(box_, 0, 1, 2, [&](float v) { third = v; });
  TweenHandle d = Tween::DelayedCall(box_, 0.75f, [&] { Tween::Kill(box_); });
  Seconds(1.5);
  EXPECT_EQ(events_, Events{"kill"});
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_GT(other, 2.0f);
  EXPECT_LT(other, 2.4f);
  EXPECT_FALSE(c.IsActive());
  EXPECT_FALSE(d.IsActive());
  EXPECT_LT(third, 1.0f);
  EXPECT_EQ(engine_->tweens().Count(), 0u);
}

TEST_F(TweenTest, TweensMadeByCallbacksMoveFromTheNextFrame) {
  TweenHandle later;
  ValueTo(1, 0.1f).OnComplete([&] { later = Tween::ToFloat(box_, 0, 1, 1, [&](float v) { value_ = v + 100; }); });
  for (int i = 0; i < 20 && !later.IsActive(); ++i) Frames(1);
  ASSERT_TRUE(later.IsActive());
  EXPECT_EQ(later.Elapsed(), 0.0f);
  EXPECT_LT(value_, 100.0f);
  Frames(1);
  EXPECT_GT(later.Elapsed(), 0.0f);
  EXPECT_GE(value_, 100.0f);
}

TEST_F(TweenTest, FromAndRelative) {
  struct Row {
    const char* name;
    std::function<TweenHandle(GameObject*)> make;
    float atOnce, atEnd;
  };
  const Row rows[] = {
      {"from jumps at once, before the delay",
       [](GameObject* o) { return Tween::DOLocalMoveY(o, 50, 0.3f).From().SetDelay(0.7f); }, 50, 100},
      {"relative from counts from the current value",
       [](GameObject* o) { return Tween::DOLocalMoveY(o, 50, 0.3f).From(true).SetDelay(0.7f); }, 150, 100},
      {"relative end", [](GameObject* o) { return Tween::DOLocalMoveY(o, 25, 0.3f).SetRelative(); }, 100,
       125},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    box_->transform().localPosition = {7, 100, 0};
    TweenHandle h = r.make(box_);
    EXPECT_EQ(box_->transform().localPosition.y, r.atOnce);
    Seconds(1.1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(box_->transform().localPosition.y, r.atEnd);
    EXPECT_EQ(box_->transform().localPosition.x, 7.0f);  // the other axis is left alone
  }
}

TEST_F(TweenTest, TransformMakersWriteTheirField) {
  struct Row {
    const char* name;
    std::function<TweenHandle(GameObject*)> make;
    std::function<bool(const RectTransform&)> check;
  };
  const Row rows[] = {
      {"move (through whichever world accessor is registered)",
       [](GameObject* o) { return Tween::DOMove(o, {1, 2, 3}, 1); }, nullptr},
      {"local move", [](GameObject* o) { return Tween::DOLocalMove(o, {4, 5, 6}, 1); },
       [](const RectTransform& t) { return t.localPosition == Vec3{4, 5, 6}; }},
      {"local move x", [](GameObject* o) { return Tween::DOLocalMoveX(o, 9, 1); },
       [](const RectTransform& t) { return t.localPosition == Vec3{9, 0, 0}; }},
      {"anchor pos", [](GameObject* o) { return Tween::DOAnchorPos(o, {7, 8}, 1); },
       [](const RectTransform& t) { return t.anchoredPosition == Vec2{7, 8}; }},
      {"anchor pos y", [](GameObject* o) { return Tween::DOAnchorPosY(o, 3, 1); },
       [](const RectTransform& t) { return t.anchoredPosition == Vec2{0, 3}; }},
      {"uniform scale", [](GameObject* o) { return Tween::DOScale(o, 0.5f, 1); },
       [](const RectTransform& t) { return t.localScale == Vec3{0.5f, 0.5f, 0.5f}; }},
      {"scale", [](GameObject* o) { return Tween::DOScale(o, Vec3{2, 3, 1}, 1); },
       [](const RectTransform& t) { return t.localScale == Vec3{2, 3, 1}; }},
      {"size", [](GameObject* o) { return Tween::DOSizeDelta(o, {300, 40}, 1); },
       [](const RectTransform& t) { return t.sizeDelta == Vec2{300, 40}; }},
      {"rotate", [](GameObject* o) { return Tween::DORotate(o, 90, 1); },
       [](const RectTransform& t) { return t.rotation == 90.0f; }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    GameObject* o = GameObject::Create(r.name);
    const auto check = [&] {
      if (r.check) return r.check(o->transform());
      return (Tween::worldPositionAccess().get(*o) - Vec3{1, 2, 3}).Length() < 1e-3f;
    };
    TweenHandle h = r.make(o);
    Frames(30);
    EXPECT_FALSE(check());
    h.Complete();
    EXPECT_TRUE(check());
  }
}

TEST_F(TweenTest, MoveUsesTheRegisteredWorldPosition) {
  const WorldPositionAccess saved = Tween::worldPositionAccess();  // the canvas layer's, maybe
  Tween::SetWorldPositionAccess(
      {[](GameObject& o) { return Vec3{o.transform().anchoredPosition.x, o.transform().anchoredPosition.y, 0}; },
       [](GameObject& o, Vec3 p) { o.transform().anchoredPosition = {p.x, p.y}; }});
  Tween::DOMove(box_, {10, 20, 0}, 1).Complete();
  EXPECT_EQ(box_->transform().anchoredPosition, (Vec2{10, 20}));
  EXPECT_EQ(box_->transform().localPosition, (Vec3{0, 0, 0}));
  // Null members fall back to the local position.
  Tween::SetWorldPositionAccess({});
  Tween::DOMove(box_, {1, 2, 3}, 1).Complete();
  EXPECT_EQ(box_->transform().localPosition, (Vec3{1, 2, 3}));
  Tween::SetWorldPositionAccess(saved);
}

TEST_F(TweenTest, IntColorAndAlphaTweens) {
  int count = 0;
  Color color{1, 1, 1, 1};
  Color tinted{1, 0, 0, 1};
  Tween::To(box_, [&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
  Tween::To<Color>(box_, [&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 0, 0}, 1)
      .SetEase(Ease::Linear);
  Tween::ToAlpha(box_, [&] { return tinted; }, [&](Color c) { tinted = c; }, 0, 1).SetEase(Ease::Linear);
  Frames(20);
  tinted.g = 0.5f;  // changed by someone else: the alpha tween keeps it
  Frames(10);
  EXPECT_EQ(count, 5);
  EXPECT_NEAR(color.r, 0.5f, 1e-3);
  EXPECT_NEAR(color.a, 0.5f, 1e-3);
  EXPECT_NEAR(tinted.a, 0.5f, 1e-3);
  EXPECT_EQ(tinted.g, 0.5f);
  Frames(31);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(color, Color::Clear());
}

TEST_F(TweenTest, PausePlayRestart) {
  TweenHandle h = ValueTo(10, 1).SetAutoKill(false);
  Frames(15);
  h.Pause();
  const float paused = value_;
  Frames(30);
  EXPECT_EQ(value_, paused);
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  Frames(15);
  EXPECT_NEAR(value_, 5.0f, 1e-2);
  Seconds(1);
  EXPECT_TRUE(h.IsComplete());
  h.Restart();
  EXPECT_EQ(value_, 0.0f);
  EXPECT_TRUE(h.IsPlaying());
  Frames(30);
  EXPECT_NEAR(value_, 5.0f, 1e-2);
}

TEST_F(TweenTest, ShakeIsRepeatableAndEndsWhereItStarted) {
  auto run = [&](ShakeRandomness mode, bool fadeOut) {
    Random::InitState(42);
    GameObject* o = GameObject::Create("Shaken");
    o->transform().localPosition = {10, 20, 5};
    Tween::DOShakePosition(o, 3, 3, 10, 45, false, fadeOut, mode).SetEase(Ease::Linear);
    std::vector<Vec3> path;
    float reach = 0;
    for (int i = 0; i < 185; ++i) {
      Frames(1);
      path.push_back(o->transform().localPosition);
      reach = std::max(reach, (path.back() - Vec3{10, 20, 5}).Length());
    }
    EXPECT_LE(reach, 3.0f + 1e-4f);
    EXPECT_GT(reach, 1.0f);
    EXPECT_EQ(path.back(), (Vec3{10, 20, 5}));
    return path;
  };
  for (auto mode : {ShakeRandomness::Full, ShakeRandomness::Harmonic}) {
    for (bool fade : {false, true}) {
      EXPECT_EQ(run(mode, fade), run(mode, fade));
    }
  }
  EXPECT_NE(run(ShakeRandomness::Full, false), run(ShakeRandomness::Harmonic, false));
}

TEST_F(TweenTest, EmptyHandleAndNoTargetAreHarmless) {
  TweenHandle none;
  none.SetDelay(1).SetEase(Ease::OutBack).OnComplete([] {}).Kill(true);
  none.Complete();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_EQ(none.Elapsed(), 0.0f);
  {
    LogCapture log;
    EXPECT_FALSE(Tween::DOScale(nullptr, 1.0f, 1).IsActive());
    EXPECT_TRUE(log.Contains("[Tween] DOScale without a target object"));
  }
  // A tween without a target simply runs.
  float v = 0;
  Tween::ToFloat(nullptr, 0, 1, 0.5f, [&](float x) { v = x; });
  Seconds(0.6);
  EXPECT_EQ(v, 1.0f);
}

}  // namespace
}  // namespace vx
