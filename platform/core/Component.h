#pragma once
// Lifecycle of a component, in the order the engine guarantees:
//  1. Awake       when the component is added to an object that is active in the hierarchy, or
//                 else when that object first becomes active. Runs once.
//  2. OnEnable    right after Awake, and whenever the component or its object is enabled again
//                 (parents before children).
//  3. Start       once, at the start of the first frame's update phase after the component was
//                 enabled, before its first Update. Components enabled during that phase's Start
//                 calls start in the same frame.
//  4. Update      every frame while enabled and active, in creation order.
//     routines and delayed calls, then tweens, then LateUpdate in the same order.
//  5. OnDisable   when the component or its object is disabled (children before parents), and
//                 before destruction. Stops the component's routines and delayed calls.
//  6. OnDestroy   at the end of the frame in which Destroy was called (children first), if the
//                 component was awoken.
#include "platform/core/Handle.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class GameObject;
class Engine;
class PointerEvent;
struct RectTransform;

class Component : public Object {
 public:
  /// What the walks over a canvas (drawing, taps, layouts) need to know of a component every
  /// frame, read without asking for its type: each of these classes names itself.
  enum class Role : std::uint8_t {
    Other, Canvas, CanvasGroup, Mask, RectMask2D, AlphaMask, Graphic, Image, LayoutGroup, SizeFitter, LayoutElement
  };

  Component() = default;
  ~Component() override;
  Role role() const { return role_; }
  /// A Graphic or a class derived from it (Image, Text, ...).
  bool isGraphic() const { return role_ == Role::Graphic || role_ == Role::Image; }

  GameObject* gameObject() const { return gameObject_; }
  RectTransform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // ---- Routines and delayed calls (stopped when this component is disabled or destroyed) ----
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls `fn` after `delay` seconds of scaled time; `name` lets CancelInvoke find it.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  /// Calls `fn` after `delay`, then every `interval` seconds.
  void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // ---- Lifecycle hooks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // ---- Pointer events, delivered by the input layer to the component hit by a tap ----
  virtual void OnPointerDown(PointerEvent& /*e*/) {}
  virtual void OnPointerUp(PointerEvent& /*e*/) {}
  virtual void OnPointerClick(PointerEvent& /*e*/) {}
  /// True for components that take pointer events (the raycaster looks for them).
  virtual bool HandlesPointer() const { return false; }

 protected:
  /// Set by the constructors of the classes the canvas walks look for.
  void SetRole(Role role) { role_ = role; }

 private:
  friend class GameObject;
  friend class Engine;

  struct InvokeEntry {
    std::string name;
    RoutineId routine;
  };

  GameObject* gameObject_ = nullptr;
  Role role_ = Role::Other;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  ///< OnEnable ran and OnDisable has not
  bool destroyQueued_ = false;
  std::size_t updateSlot_ = 0;  ///< index in the engine's update list
  std::vector<InvokeEntry> invokes_;
};

}  // namespace vx

#include "platform/core/GameObject.h"

namespace vx {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace vx
