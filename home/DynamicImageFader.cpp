#include "home/DynamicImageFader.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>

namespace vx {

void DynamicImageFader::Update() {
  if (!scrollbar) {
    GameObject* obj = GameObject::Find("Scrol");
    scrollbar = obj ? obj->GetComponent<Scrollbar>() : nullptr;
    if (!scrollbar) return;
  }
  const int n = static_cast<int>(images.size());
  if (n < 2) return;
  const float step = 1.0f / static_cast<float>(n - 1);
  const float value = scrollbar->value();
  const int k = std::min(static_cast<int>(value / step), n - 2);
  const float fraction = (value - static_cast<float>(k) * step) / step;
  for (int i = 0; i < n; ++i) {
    Image* image = images[static_cast<std::size_t>(i)];
    if (!image) continue;
    image->color.a = i == k ? 1.0f : i == k + 1 ? fraction : 0.0f;
  }
}

}  // namespace vx
