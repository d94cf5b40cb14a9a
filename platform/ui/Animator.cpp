#include "platform/ui/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace vx {

AnimState& AnimState::AddTrack(std::function<void(float)> set, std::vector<AnimKey> keys) {
  std::sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  tracks.push_back({std::move(set), std::move(keys)});
  return *this;
}

AnimState& AnimState::AddEvent(float time, std::function<void()> fn) {
  events.emplace_back(time, std::move(fn));
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return *this;
}

float AnimState::Length() const {
  if (duration > 0) return duration;
  float len = 0;
  for (const auto& t : tracks) {
    if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
  }
  for (const auto& e : events) len = std::max(len, e.first);
  return len;
}

namespace AnimProperty {
namespace {
template <class T, class F>
std::function<void(float)> Bind(T* target, F f) {
  Handle<T> h(target);
  return [h, f](float v) {
    if (T* t = h.Get()) f(*t, v);
  };
}
}  // namespace
std::function<void(float)> AnchoredX(GameObject* o) {
  return Bind(o, [](GameObject& g, float v) { g.transform().anchoredPosition.x = v; });
}
std::function<void(float)> AnchoredY(GameObject* o) {
  return Bind(o, [](GameObject& g, float v) { g.transform().anchoredPosition.y = v; });
}
std::function<void(float)> LocalX(GameObject* o) {
  return Bind(o, [](GameObject& g, float v) { g.transform().localPosition.x = v; });
}
std::function<void(float)> LocalY(GameObject* o) {
  return Bind(o, [](GameObject& g, float v) { g.transform().localPosition.y = v; });
}
std::function<void(float)> Scale(GameObject* o) {
  return Bind(o, [](GameObject& g, float v) {
    g.transform().localScale.x = v;
    g.transform().localScale.y = v;
  });
}
std::function<void(float)> Rotation(GameObject* o) {
  return Bind(o, [](GameObject& g, float v) { g.transform().rotation = v; });
}
std::function<void(float)> Alpha(Graphic* gr) {
  return Bind(gr, [](Graphic& g, float v) { g.color.a = v; });
}
std::function<void(float)> Alpha(CanvasGroup* cg) {
  return Bind(cg, [](CanvasGroup& g, float v) { g.alpha = v; });
}
std::function<void(float)> Active(GameObject* o) {
  return Bind(o, [](GameObject& g, float v) {
    if (g.activeSelf() != (v >= 0.5f)) g.SetActive(v >= 0.5f);
  });
}
}  // namespace AnimProperty

AnimState& Animator::AddState(std::string name) {
  if (AnimState* s = FindState(name)) return *s;
  states_.emplace_back();
  states_.back().name = std::move(name);
  return states_.back();
}

AnimState* Animator::FindState(const std::string& name) {
  for (auto& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
  Transition t;
  t.from = std::move(from);
  t.trigger = std::move(trigger);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
}

void Animator::AddBoolTransition(std::string from, std::string name, bool value, std::string to) {
  Transition t;
  t.from = std::move(from);
  t.boolName = std::move(name);
  t.boolValue = value;
  t.isBool = true;
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
}

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::normalizedTime() const {
  auto* self = const_cast<Animator*>(this);
  const AnimState* s = self->FindState(current_);
  if (!s) return 0;
  const float len = s->Length();
  return len > 0 ? time_ / len : 1;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  AnimState* s = FindState(state);
  if (!s) return;
  started_ = true;
  Enter(state, Clamp01(normalizedTime) * s->Length());
}

void Animator::Enter(const std::string& name, float time) {
  current_ = name;
  time_ = time;
  finished_ = false;
  fresh_ = true;
  AnimState* s = FindState(name);
  if (!s) return;
  if (s->onEnter) s->onEnter();
  // The onEnter step may have replaced the state list; look it up again.
  if ((s = FindState(name))) Apply(*s, time_);
}

void Animator::Apply(AnimState& s, float t) {
  for (auto& track : s.tracks) {
    const auto& k = track.keys;
    if (k.empty() || !track.set) continue;
    float v;
    if (t <= k.front().time) {
      v = k.front().value;
    } else if (t >= k.back().time) {
      v = k.back().value;
    } else {
      std::size_t i = 1;
      while (i < k.size() && k[i].time < t) ++i;
      const AnimKey& a = k[i - 1];
      const AnimKey& b = k[i];
      float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
      if (b.ease) u = b.ease(u);
      v = a.value + (b.value - a.value) * u;
    }
    track.set(v);
  }
}

bool Animator::TryTransitions() {
  for (const Transition& tr : transitions_) {
    if (!tr.from.empty() && tr.from != current_) continue;
    if (tr.isBool) {
      if (GetBool(tr.boolName) != tr.boolValue || tr.to == current_) continue;
    } else {
      auto it = triggers_.find(tr.trigger);
      if (it == triggers_.end()) continue;
      triggers_.erase(it);
    }
    Enter(tr.to, 0);
    return true;
  }
  return false;
}

void Animator::Start() {
  if (started_) return;
  started_ = true;
  if (defaultState.empty() && !states_.empty()) defaultState = states_.front().name;
  if (current_.empty() && !defaultState.empty()) Enter(defaultState, 0);
}

void Animator::Update() {
  const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Step(dt);
}

void Animator::Step(float dt) {
  if (!started_) Start();
  // A few transitions per step at most, so a cycle of triggers cannot spin.
  for (int i = 0; i < 4 && TryTransitions(); ++i) {
  }
  AnimState* s = FindState(current_);
  if (!s || finished_) return;
  float remaining = std::max(0.0f, dt * speed);
  // A fast animator may cross the ends of several states in one step.
  for (int guard = 0; guard < 16; ++guard) {
    const float len = s->Length();
    const float from = time_;
    const float to = from + remaining;
    for (std::size_t i = 0; i < s->events.size(); ++i) {
      const float et = s->events[i].first;
      if ((et > from || (fresh_ && et >= from)) && et <= std::min(to, len) && s->events[i].second) {
        auto fn = s->events[i].second;
        fn();
        if (!(s = FindState(current_))) return;
      }
    }
    fresh_ = false;
    if (to < len) {
      time_ = to;
      Apply(*s, time_);
      return;
    }
    Apply(*s, len);
    remaining = to - len;
    const std::string finishedName = s->name;
    const bool loop = s->loop && len > 0;
    const std::string next = s->next;
    onStateFinished(finishedName);
    if (current_ != finishedName) return;  // a listener moved the animator on
    if (loop) {
      time_ = 0;
      fresh_ = true;
      if (remaining > len * 8) remaining = std::fmod(remaining, len);
      continue;
    }
    if (!next.empty() && FindState(next)) {
      Enter(next, 0);
      if (!(s = FindState(current_))) return;
      continue;
    }
    time_ = len;
    finished_ = true;
    return;
  }
}

}  // namespace vx
