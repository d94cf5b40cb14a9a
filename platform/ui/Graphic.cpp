#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransformUtility.h"

namespace vx {

Rect Graphic::rect() const { return RectTransformUtility::LocalRect(gameObject()); }

}  // namespace vx
