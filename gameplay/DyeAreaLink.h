#pragma once
// Ties regions that always carry the same colour: one tap paints them all.
#include "platform/core/Component.h"

#include <vector>

namespace vx {

class DyeArea;

class DyeAreaLink : public Component {
 public:
  /// The region on the same object (found at creation when unset).
  DyeArea* dyeArea = nullptr;
  /// The other regions painted together with this one, in order.
  std::vector<DyeAreaLink*> linkedAreas;

  void Awake() override;
  /// The region's tap action: paints this region, then each linked one.
  void DyeLinked();
};

}  // namespace vx
