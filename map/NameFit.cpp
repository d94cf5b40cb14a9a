#include "map/NameFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace vx {

void FitName(Text& label) {
  const float size = label.fontSize;
  label.fontSize = label.resizeTextForBestFit ? label.resizeTextMinSize : size;
  label.horizontalOverflow = Text::Wrap::Overflow;
  const float width = RectTransformUtility::LocalRect(label.gameObject()).width;
  if (label.PreferredSize().x > width + 1) label.horizontalOverflow = Text::Wrap::Wrap;
  label.fontSize = size;
}

}  // namespace vx
