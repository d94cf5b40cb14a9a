#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/Dispatcher.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cassert>

namespace vx {

Engine* Engine::current_ = nullptr;

Engine::Engine(Clock* clock) : previous_(current_) {
  if (!clock) {
    ownedClock_ = std::make_unique<SteadyClock>();
    clock = ownedClock_.get();
  }
  clock_ = clock;
  manual_ = dynamic_cast<ManualClock*>(clock);
  current_ = this;
  previousScheduler_ = RoutineScheduler::current;
  RoutineScheduler::current = &routines_;
  previousTweens_ = TweenManager::current;
  TweenManager::current = &tweens_;
  Time::s_ = TimeState{};
  Time::s_.lastClock = clock_->Now();
  keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  keepAlive_->loaded_ = true;
  // Objects made before any scene is loaded live in an untitled scene, replaced by the first
  // single load.
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  scenes_.back()->loaded_ = true;
  active_ = scenes_.back().get();
}

Engine::~Engine() {
  // Destroy everything with the full lifecycle so singletons and static registries let go.
  for (auto& s : scenes_) {
    while (!s->roots_.empty()) DestroyNow(s->roots_.back().get());
  }
  while (!keepAlive_->roots_.empty()) DestroyNow(keepAlive_->roots_.back().get());
  routines_.Clear();
  tweens_.Clear();
  Dispatcher::Instance().Clear();
  RoutineScheduler::current = previousScheduler_;
  TweenManager::current = previousTweens_;
  current_ = previous_;
}

Engine& Engine::Current() {
  assert(current_ && "no engine is running");
  return *current_;
}

// ---------------------------------------------------------------------------------------------
// Frames

void Engine::Frame() {
  auto& t = Time::s_;
  const double now = clock_->Now();
  double raw = now - t.lastClock;
  // While the application is paused its clocks stand still, and it resumes where it stopped.
  if (raw < 0 || paused_) raw = 0;
  t.lastClock = now;
  t.realtime = now;
  t.unscaledDeltaTime = static_cast<float>(raw);
  t.unscaledTime += raw;
  const double clamped = std::min(raw, static_cast<double>(t.maximumDeltaTime));
  const double scaled = clamped * t.timeScale;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;
  ++t.frameCount;

  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase == FramePhase::Input) hooks_[i].fn();
  }
  Dispatcher::Instance().Drain();

  RunStarts();
  const std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }

  routines_.Step(t.time, t.unscaledTime, t.frameCount);
  tweens_.Update(t.deltaTime, t.unscaledDeltaTime);

  const std::size_t m = updateList_.size();
  for (std::size_t i = 0; i < m; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }

  FlushDestroyed();
  ProcessSceneRequests();
  FlushDestroyed();
  if (updateListDirty_) CompactUpdateList();

  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase == FramePhase::Draw) hooks_[i].fn();
  }
}

void Engine::Step(double dt) {
  if (manual_) manual_->Advance(dt);
  Frame();
}

void Engine::RunFor(double seconds, double dt) {
  // Whole frames only; a small epsilon keeps 1.7 s at 60 fps at exactly 102 frames.
  const auto frames = static_cast<long>(seconds / dt + 1e-6);
  for (long i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
  hooks_.push_back({nextHookId_, phase, std::move(fn)});
  return nextHookId_++;
}

void Engine::RemoveHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
               hooks_.end());
}

void Engine::RunStarts() {
  // Components enabled by a Start call start in this same pass.
  while (!startQueue_.empty()) {
    std::vector<Handle<Component>> batch;
    batch.swap(startQueue_);
    for (auto& h : batch) {
      Component* c = h.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Components

void Engine::Register(Component* c) {
  c->updateSlot_ = updateList_.size();
  updateList_.push_back(c);
  ++liveComponents_;
}

void Engine::Unregister(Component* c) {
  if (c->updateSlot_ < updateList_.size() && updateList_[c->updateSlot_] == c) {
    updateList_[c->updateSlot_] = nullptr;
    --liveComponents_;
    updateListDirty_ = true;
  }
}

void Engine::CompactUpdateList() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < updateList_.size(); ++r) {
    if (Component* c = updateList_[r]) {
      c->updateSlot_ = w;
      updateList_[w++] = c;
    }
  }
  updateList_.resize(w);
  updateListDirty_ = false;
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.emplace_back(c);
}

void Engine::QueueDestroy(GameObject* obj) { destroyObjects_.emplace_back(obj); }
void Engine::QueueDestroy(Component* c) { destroyComponents_.emplace_back(c); }

void Engine::FlushDestroyed() {
  // OnDestroy may destroy more; loop until nothing is queued.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Handle<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& h : comps) {
      if (Component* c = h.Get()) DestroyComponentNow(c);
    }
    std::vector<Handle<GameObject>> objs;
    objs.swap(destroyObjects_);
    for (auto& h : objs) {
      if (GameObject* o = h.Get()) DestroyNow(o);
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* owner = c->gameObject_;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->StopAllRoutines();
  if (c->awoken_) c->OnDestroy();
  Unregister(c);
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    std::unique_ptr<Component> dead = std::move(*it);
    list.erase(it);
  }
}

void Engine::DisableTree(GameObject* obj) {
  for (auto& ch : obj->children_) DisableTree(ch.get());
  for (auto& c : obj->components_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    c->StopAllRoutines();
  }
}

void Engine::DestroyTree(GameObject* obj) {
  for (auto& ch : obj->children_) DestroyTree(ch.get());
  for (auto& c : obj->components_) {
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
    Unregister(c.get());
  }
}

void Engine::TearDown(GameObject* obj) {
  // The whole tree is disabled before anything is destroyed; children first in both passes.
  DisableTree(obj);
  DestroyTree(obj);
}

void Engine::DestroyNow(GameObject* obj) {
  if (!obj) return;
  obj->MarkDestroyQueued();
  TearDown(obj);
  // OnDestroy of a child may have destroyed this object already.
  if (!obj->Life()->alive) return;
  std::unique_ptr<GameObject> dead = obj->DetachFromOwner();
  dead.reset();
}

// ---------------------------------------------------------------------------------------------
// Scenes

const SceneInfo* Engine::FindSceneInfo(int index) const {
  auto it = sceneList_.find(index);
  return it == sceneList_.end() ? nullptr : &it->second;
}

Scene* Engine::SceneForNewRoot() const {
  if (building_) return building_;
  if (active_) return active_;
  return keepAlive_.get();
}

void Engine::LoadScene(int index, LoadSceneMode mode) {
  sceneRequests_.push_back({SceneRequest::Kind::Load, index, mode});
}

void Engine::UnloadSceneAsync(int index) {
  sceneRequests_.push_back({SceneRequest::Kind::Unload, index, LoadSceneMode::Single});
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

void Engine::UnloadScene(Scene* scene) {
  while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
  scene->loaded_ = false;
  if (scene->buildIndex_ >= 0) sceneUnloaded(*scene);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& p) { return p.get() == scene; });
  std::unique_ptr<Scene> dead = std::move(*it);
  scenes_.erase(it);
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void Engine::ReturnFreedMemory() {
#ifdef __GLIBC__
  // The screen just left freed its pictures; without a trim glibc keeps the holes they leave in
  // the heap and the resident set creeps up over a long session.
  malloc_trim(0);
#endif
}

void Engine::ProcessSceneRequests() {
  // Requests made while this batch runs (in builders or loaded handlers) wait for the next frame.
  std::vector<SceneRequest> batch;
  batch.swap(sceneRequests_);
  for (const auto& r : batch) {
    if (r.kind == SceneRequest::Kind::Unload) {
      auto it = std::find_if(scenes_.begin(), scenes_.end(),
                             [&](const auto& s) { return s->buildIndex_ == r.index; });
      if (it == scenes_.end()) {
        Log::Warning("[SceneManager] unload of scene {} which is not loaded", r.index);
        continue;
      }
      UnloadScene(it->get());
      continue;
    }
    const SceneInfo* info = FindSceneInfo(r.index);
    if (!info) {
      Log::Error("[SceneManager] no scene with index {} in the scene list", r.index);
      continue;
    }
    if (r.mode == LoadSceneMode::Single) {
      while (!scenes_.empty()) UnloadScene(scenes_.back().get());
      FlushDestroyed();
      ReturnFreedMemory();
    }
    scenes_.push_back(std::make_unique<Scene>(info->name, r.index));
    Scene* scene = scenes_.back().get();
    if (r.mode == LoadSceneMode::Single || !active_) active_ = scene;
    Scene* previousBuilding = building_;
    building_ = scene;
    if (info->build) info->build(*scene);
    building_ = previousBuilding;
    scene->loaded_ = true;
    sceneLoaded(*scene, r.mode);
  }
}

// ---------------------------------------------------------------------------------------------
// Application events

template <class F>
void Engine::ForEachActive(F&& f) {
  const std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->awoken_ && c->isActiveAndEnabled()) f(c);
  }
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  ForEachActive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  ForEachActive([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  ForEachActive([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace vx
