#include "platform/core/Scene.h"

namespace vx {

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (auto* f = r->FindChild(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

}  // namespace vx
