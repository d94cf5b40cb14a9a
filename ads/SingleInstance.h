#pragma once
// The once-per-context rule of the advert components: the first one made registers in the game
// context and survives scene changes; one made while it lives destroys its own object.
#include "core/GameContext.h"
#include "platform/core/GameObject.h"

namespace vx {

template <class T>
struct LiveInstanceSlot {
  T* instance = nullptr;
};

/// The live registered T, or null (also with no context installed).
template <class T>
T* LiveInstance() {
  GameContext* context = GameContext::TryCurrent();
  if (!context) return nullptr;
  T* t = context->slots.Get<LiveInstanceSlot<T>>().instance;
  return t && t->Life()->alive && !t->gameObject()->IsDestroying() ? t : nullptr;
}

/// For Awake: registers `self`, or destroys its object when another T lives. True when registered.
template <class T>
bool RegisterLiveInstance(T* self) {
  T* live = LiveInstance<T>();
  if (live && live != self) {
    GameObject::Destroy(self->gameObject());
    return false;
  }
  GameContext::Current().slots.Get<LiveInstanceSlot<T>>().instance = self;
  GameObject::DontDestroyOnLoad(self->gameObject());
  return true;
}

/// For OnDestroy.
template <class T>
void UnregisterLiveInstance(T* self) {
  GameContext* context = GameContext::TryCurrent();
  if (!context) return;
  T*& slot = context->slots.Get<LiveInstanceSlot<T>>().instance;
  if (slot == self) slot = nullptr;
}

}  // namespace vx
