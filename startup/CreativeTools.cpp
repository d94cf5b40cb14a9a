#include "startup/CreativeTools.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

void CreativeTools::SetSize(int value) {
  // Our images always draw their slice borders at one pixel per unit, so only the size is set.
  if (ribbon) ribbon->gameObject()->transform().sizeDelta = {400, 125};
  if (levelLabel) levelLabel->fontSize = value != 0 ? 48.0f : 52.0f;
  if (palette) palette->transform().sizeDelta.y = value != 0 ? 100.0f : 130.0f;
}

}  // namespace vx
