#pragma once
#include "platform/core/Component.h"

#include <vector>

namespace vx {

class Image;
class Scrollbar;

/// Cross-fades a stack of images as a scrollbar moves: at value v the image below v is opaque
/// and the next one fades in over its step.
class DynamicImageFader : public Component {
 public:
  /// Found on the scene object "Scrol" when unset.
  Scrollbar* scrollbar = nullptr;
  /// In order along the scrollbar.
  std::vector<Image*> images;

  void Update() override;
};

}  // namespace vx
