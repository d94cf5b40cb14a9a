#pragma once
// The frame loop and the object world. One engine is current at a time (the program has one;
// each test makes its own). The frame pipeline, in one place:
//   clocks -> input hooks -> main-thread posts -> Start -> Update -> routines and delayed calls
//   -> tweens -> LateUpdate -> destruction flush -> scene switch -> draw hooks
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Component;

struct SceneInfo {
  std::string name;
  std::function<void(Scene&)> build;
};

enum class FramePhase { Input, Draw };

class Engine {
 public:
  /// With no clock the engine reads the steady clock.
  explicit Engine(Clock* clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull() { return current_; }
  /// Unique per engine made in this process (addresses can repeat).
  std::uint64_t id() const { return id_; }

  // ---- Frames ----
  void Frame();
  /// With a manual clock: advances it by `dt` and runs one frame.
  void Step(double dt = 1.0 / 60.0);
  /// Steps frames of `dt` until `seconds` of clock time have passed.
  void RunFor(double seconds, double dt = 1.0 / 60.0);
  ManualClock* manualClock() const { return manual_; }
  int AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(int id);

  // ---- Scenes ----
  void SetSceneList(std::map<int, SceneInfo> list) { sceneList_ = std::move(list); }
  bool HasScene(int index) const { return sceneList_.count(index) > 0; }
  const SceneInfo* FindSceneInfo(int index) const;
  /// Deferred to the end of the frame.
  void LoadScene(int index, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadSceneAsync(int index);
  /// Performs the scene requests now (program start, tests).
  void ProcessSceneRequests();
  Scene* ActiveScene() const { return active_; }
  std::vector<Scene*> LoadedScenes() const;
  Scene* KeepAliveScene() const { return keepAlive_.get(); }
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;

  // ---- Application ----
  /// Paused (minimised, or in the background on a phone): OnApplicationPause(true) once, and
  /// game time and unscaled time stop until resumed; frames still run, with zero deltas.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  /// OnApplicationFocus on every active component when it changes.
  void SetFocused(bool focused);
  bool focused() const { return focused_; }
  /// Broadcasts OnApplicationQuit once and marks the loop to stop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  /// Size of the reference canvas the root objects are laid out in: 1080 units across the
  /// narrow side of a portrait screen, longer along the other (the display sets it from the
  /// screen's shape).
  Vec2 referenceSize() const { return referenceSize_; }
  void SetReferenceSize(Vec2 size) { referenceSize_ = size; }
  /// What the screen's notch, rounded corners and gesture bar take off the reference canvas, in
  /// its units. An overlay canvas lays its children out inside what is left (its safe area);
  /// only a rectangle marked `bleed` reaches under the insets to the screen's edges.
  Insets safeInsets() const { return safeInsets_; }
  void SetSafeInsets(Insets insets) { safeInsets_ = insets; }
  /// The reference canvas less the safe insets, origin lower left.
  Rect safeArea() const { return safeInsets_.Inside({0, 0, referenceSize_.x, referenceSize_.y}); }

  /// Number of components registered for updates (live ones).
  std::size_t ComponentCount() const { return liveComponents_; }

  /// Destroys `obj` now, with OnDisable/OnDestroy (children first). Used by the flush and
  /// by scene unloads.
  void DestroyNow(GameObject* obj);

 private:
  static void ReturnFreedMemory();
  friend class GameObject;
  friend class Component;

  Scene* SceneForNewRoot() const;
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(GameObject* obj);
  void QueueDestroy(Component* c);
  void RunStarts();
  void FlushDestroyed();
  void DestroyComponentNow(Component* c);
  void TearDown(GameObject* obj);
  void DisableTree(GameObject* obj);
  void DestroyTree(GameObject* obj);
  void UnloadScene(Scene* scene);
  void CompactUpdateList();
  template <class F>
  void ForEachActive(F&& f);

  static Engine* current_;
  static inline std::uint64_t nextId_ = 1;
  std::uint64_t id_ = nextId_++;
  Engine* previous_ = nullptr;

  std::unique_ptr<Clock> ownedClock_;
  Clock* clock_;
  ManualClock* manual_ = nullptr;

  std::map<int, SceneInfo> sceneList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  struct SceneRequest {
    enum class Kind { Load, Unload } kind;
    int index;
    LoadSceneMode mode;
  };
  std::vector<SceneRequest> sceneRequests_;

  std::vector<Component*> updateList_;
  std::size_t liveComponents_ = 0;
  bool updateListDirty_ = false;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;

  RoutineScheduler routines_;
  RoutineScheduler* previousScheduler_ = nullptr;
  TweenManager tweens_;
  TweenManager* previousTweens_ = nullptr;

  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  bool paused_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  Vec2 referenceSize_{1080, 1920};
  Insets safeInsets_;
};

}  // namespace vx
