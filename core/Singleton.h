#pragma once
// Base of the game-wide services: one instance per game context, surviving scene changes. Reading
// Instance() when none exists creates an object named after the type with the component on it.
// A duplicate (say, placed in a scene entered again) destroys its whole object in Awake. The
// registered instance lives in the installed GameContext, so a fresh context has no services.
#include "core/GameContext.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace vx {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (!HasInstance()) {
      GameObject* obj = GameObject::Create(TypeName());
      obj->AddComponent<T>();
    }
    return Slot().instance;
  }
  static bool HasInstance() {
    const T* i = Slot().instance;
    return i != nullptr && i->Life()->alive;
  }

  void Awake() override {
    if (HasInstance() && Slot().instance != this) {
      GameObject::Destroy(gameObject());
      return;
    }
    Slot().instance = static_cast<T*>(this);
    GameObject::DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // The context may already be gone when its owner's engine destroys the objects last.
    GameContext* context = GameContext::TryCurrent();
    if (!context) return;
    auto& slot = context->slots.Get<InstanceSlot>();
    if (slot.instance == this) slot.instance = nullptr;
  }

 protected:
  /// Subclasses extend Awake with their own set-up only when this holds after the base step.
  bool IsRegisteredInstance() const { return Slot().instance == this; }

 private:
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    // Objects are named after the bare class, without the namespace.
    const auto colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
  }

  struct InstanceSlot {
    T* instance = nullptr;
  };
  static InstanceSlot& Slot() { return GameContext::Current().slots.Get<InstanceSlot>(); }
};

}  // namespace vx
