#pragma once
#include "platform/core/Component.h"

namespace vx {

class Image;

/// Lets taps through the transparent parts of an image: only pixels of opacity 0.1 or more hit.
class AlphaClipZero : public Component {
 public:
  static constexpr float Threshold = 0.1f;
  /// The image on the same object (found on the first frame when unset).
  Image* image = nullptr;

  void Start() override;
};

}  // namespace vx
