#pragma once
// Sprite copies that pop up in a disc around this object and then fly to a target one by one
// (rewards flying into a counter). Each copy ticks when it lands; the run completes once every
// copy has landed and shrunk away.
#include "platform/core/Component.h"
#include "platform/storage/ResourceStore.h"
#include "platform/tween/Ease.h"

#include <functional>

namespace vx {

class GameObject;

class ParticleAnimation : public Component {
 public:
  float spawnRadius = 4;       ///< radius of the spawn disc, world units
  float spawnTime = 0.2f;      ///< pop-in and final shrink, seconds
  float spawnInterval = 0.03f; ///< between two spawns
  float moveInterval = 0.2f;   ///< stagger between two flights
  float moveTime = 0.5f;       ///< one flight
  float moveDelay = 1;         ///< pause between the last spawn and the first flight
  GameObject* targetPoint = nullptr;
  Ease spawnEase = Ease::OutBack;
  Ease moveEase = Ease::InBack;
  Ease killEase = Ease::OutFlash;
  /// Builds the copy for type 0 (coins) and for any other type (hints).
  ResourceStore::Builder coinPrefab;
  ResourceStore::Builder hintPrefab;
  /// Called with a copy's index when it lands.
  std::function<void(int)> OnTick;
  /// Called when the whole run is over.
  std::function<void()> OnComplete;

  /// Starts a run of `amount` copies of `type`; `onTick` replaces OnTick.
  void EmitParticle(int amount, int type, std::function<void(int)> onTick);
  /// The same, flying to `target` from now on.
  void EmitParticle(int amount, int type, GameObject* target, std::function<void(int)> onTick);

 private:
  Routine EmitFlow(int amount, int type);
};

}  // namespace vx
