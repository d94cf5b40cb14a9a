#pragma once
// A small state machine of animations. A state is a timeline: keyframe tracks over properties
// (any float setter; helpers below for the usual ones), timed callbacks, and an optional
// on-enter step that may start tweens. Triggers and bools move between states; a state can
// continue into another when it ends.
//
//   auto* anim = obj->AddComponent<Animator>();
//   auto& intro = anim->AddState("Intro");
//   intro.AddTrack(AnimProperty::Scale(panel), {{0, 0}, {0.5f, 1, EaseOutBack}});
//   anim->AddState("Idle").loop = true;
//   intro.next = "Idle";
//   anim->AddTransition("", "Play", "Intro");   // from any state on trigger "Play"
//   anim->SetTrigger("Play");
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vx {

class GameObject;
class Graphic;
class CanvasGroup;

struct AnimKey {
  float time = 0;
  float value = 0;
  /// Curve from the previous key to this one (0..1 -> 0..1); null = linear.
  std::function<float(float)> ease;
  AnimKey(float t, float v, std::function<float(float)> e = nullptr)
      : time(t), value(v), ease(std::move(e)) {}
};

struct AnimState {
  std::string name;
  /// Length in seconds; 0 = the last key or event time.
  float duration = 0;
  bool loop = false;
  /// State entered automatically when this one ends (empty = stay on the last frame).
  std::string next;
  std::function<void()> onEnter;

  struct Track {
    std::function<void(float)> set;
    std::vector<AnimKey> keys;
  };
  std::vector<Track> tracks;
  std::vector<std::pair<float, std::function<void()>>> events;

  AnimState& AddTrack(std::function<void(float)> set, std::vector<AnimKey> keys);
  AnimState& AddEvent(float time, std::function<void()> fn);
  float Length() const;
};

/// Setters for common properties; each checks the target is still alive.
namespace AnimProperty {
std::function<void(float)> AnchoredX(GameObject* obj);
std::function<void(float)> AnchoredY(GameObject* obj);
std::function<void(float)> LocalX(GameObject* obj);
std::function<void(float)> LocalY(GameObject* obj);
/// Uniform x/y scale.
std::function<void(float)> Scale(GameObject* obj);
std::function<void(float)> Rotation(GameObject* obj);
std::function<void(float)> Alpha(Graphic* graphic);
std::function<void(float)> Alpha(CanvasGroup* group);
/// Active while the value is >= 0.5.
std::function<void(float)> Active(GameObject* obj);
}  // namespace AnimProperty

class Animator : public Component {
 public:
  float speed = 1;
  bool unscaledTime = false;
  /// The state entered when the animator first runs (first added when empty).
  std::string defaultState;
  /// Raised with a state's name each time it reaches its end (every loop for looping states).
  Event<const std::string&> onStateFinished;

  AnimState& AddState(std::string name);
  AnimState* FindState(const std::string& name);
  /// From `from` ("" = any state) to `to` when `trigger` is set; consumes the trigger.
  void AddTransition(std::string from, std::string trigger, std::string to);
  /// From `from` ("" = any) to `to` while bool `name` equals `value`.
  void AddBoolTransition(std::string from, std::string name, bool value, std::string to);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Jumps to `state` at `normalizedTime` (0..1).
  void Play(const std::string& state, float normalizedTime = 0);

  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  float normalizedTime() const;
  /// Advances by `dt` seconds (times speed); Update does this with the frame time.
  void Step(float dt);

  void Start() override;
  void Update() override;

 private:
  void Enter(const std::string& name, float time);
  void Apply(AnimState& s, float t);
  bool TryTransitions();

  struct Transition {
    std::string from, trigger, boolName, to;
    bool boolValue = false;
    bool isBool = false;
  };
  std::vector<AnimState> states_;
  std::vector<Transition> transitions_;
  std::set<std::string> triggers_;
  std::map<std::string, bool> bools_;
  std::string current_;
  float time_ = 0;
  bool started_ = false;
  bool finished_ = false;  ///< a non-looping state without a next state reached its end
  bool fresh_ = false;     ///< just entered: events at time 0 are still due
};

}  // namespace vx
