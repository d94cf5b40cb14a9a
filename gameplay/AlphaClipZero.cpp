#include "gameplay/AlphaClipZero.h"

#include "platform/ui/Image.h"

namespace vx {

void AlphaClipZero::Start() {
  if (!image) image = GetComponent<Image>();
  if (image) image->alphaHitTestMinimumThreshold = Threshold;
}

}  // namespace vx
