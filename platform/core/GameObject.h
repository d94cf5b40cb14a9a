#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vx {

class Component;
class Scene;
class Engine;

/// A named node of the scene tree. Child order is draw order. Owned by its parent, or by its
/// scene when it is a root; destruction is deferred to the end of the frame.
class GameObject : public Object {
 public:
  /// Creates an object under `parent`, or as a root of the scene being built (else the active
  /// scene) when `parent` is null.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  /// Destroys `obj` and its children at the end of the frame. Null is ignored.
  static void Destroy(GameObject* obj);
  static void Destroy(Component* component);
  /// Moves a root object (or the root of `obj`) into the keep-alive set.
  static void DontDestroyOnLoad(GameObject* obj);
  /// First active object with this name in any loaded scene, depth first.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// True once Destroy was called on this object or an ancestor.
  bool IsDestroying() const { return destroyQueued_; }

  RectTransform& transform() { return transform_; }
  const RectTransform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  /// Reparents; null makes it a root of its scene. Keeps the local placement.
  void SetParent(GameObject* parent);
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return children_[i].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// Child by name, or a path "a/b/c" of names below this object.
  GameObject* FindChild(std::string_view path) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroying(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_) {
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroying(c.get())) out.push_back(t);
    }
    for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  static bool ComponentDestroying(const Component* c);
  void RefreshActive(bool parentActive);
  void SetSceneRecursive(Scene* scene);
  void MarkDestroyQueued();
  std::unique_ptr<GameObject> DetachFromOwner();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  RectTransform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace vx
