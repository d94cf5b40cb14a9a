#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace vx {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  MarkDead();
  // Children and components go with it; their lifecycle already ran in the engine's teardown.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = Engine::Current();
  Scene* scene = parent ? parent->scene_ : engine.SceneForNewRoot();
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name), scene));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
  } else {
    scene->roots_.push_back(std::move(obj));
  }
  return raw;
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyQueued_) return;
  obj->MarkDestroyQueued();
  Engine::Current().QueueDestroy(obj);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  Engine::Current().QueueDestroy(component);
}

void GameObject::MarkDestroyQueued() {
  destroyQueued_ = true;
  for (auto& ch : children_) ch->MarkDestroyQueued();
}

bool GameObject::ComponentDestroying(const Component* c) { return c->destroyQueued_; }

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  while (obj->parent_) obj = obj->parent_;
  Engine& engine = Engine::Current();
  Scene* keep = engine.KeepAliveScene();
  if (obj->scene_ == keep) return;
  auto owned = obj->DetachFromOwner();
  obj->SetSceneRecursive(keep);
  keep->roots_.push_back(std::move(owned));
}

namespace {
GameObject* FindIn(GameObject* o, std::string_view name) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name) return o;
  for (std::size_t i = 0; i < o->childCount(); ++i) {
    if (auto* f = FindIn(o->child(i), name)) return f;
  }
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  Engine& engine = Engine::Current();
  auto scenes = engine.LoadedScenes();
  scenes.push_back(engine.KeepAliveScene());
  for (Scene* s : scenes) {
    for (std::size_t i = 0; i < s->rootCount(); ++i) {
      if (auto* f = FindIn(s->root(i), name)) return f;
    }
  }
  return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("[GameObject] cannot parent {} under its own descendant", name_);
      return;
    }
  }
  auto owned = DetachFromOwner();
  if (parent) {
    parent_ = parent;
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(owned));
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  const int last = static_cast<int>(list.size()) - 1;
  const int to = std::clamp(index, 0, last);
  if (from == to || from < 0) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& ch : node->children_) {
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  Engine& engine = Engine::Current();
  engine.Register(c);
  if (!activeInHierarchy_) return;  // Awake waits for the first activation
  c->awoken_ = true;
  c->Awake();
  if (c->Life()->alive && c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    engine.QueueStart(c);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Current();
  if (now) {
    // Parents first: awake and enable this object's components, then the children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        engine.QueueStart(c);
      }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
  } else {
    // Children first on the way down.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(false);
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
        c->StopAllRoutines();
      }
    }
  }
}

}  // namespace vx
