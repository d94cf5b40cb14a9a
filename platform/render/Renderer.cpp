#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace vx {

bool Renderer::SavePng(const std::filesystem::path& file) {
  Log::Warning("[Render] {} back end cannot write {}", name(), file.string());
  return false;
}

Vec2 Renderer::ReferenceSize() {
  if (Engine* e = Engine::CurrentOrNull()) return e->referenceSize();
  return {1080, 1920};
}

Letterbox Renderer::letterbox(Vec2 reference) const {
  int w = 0, h = 0;
  OutputSize(w, h);
  return Letterbox::Fit(w, h, reference);
}

void NullRenderer::Render(const DrawList& list, Color) {
  // Count the uploads a pixel back end would make, so "nothing changed" frames can be checked.
  stats_.drawCalls = list.DrawCallCount();
  stats_.commands = static_cast<int>(list.commands().size());
  stats_.textureUploads = 0;
  ++stats_.frames;
  for (std::uint64_t id : Texture::TakeReleased()) seen_.erase(id);
  for (const auto& c : list.commands()) {
    if (!c.texture) continue;
    auto [it, inserted] = seen_.try_emplace(c.texture->id(), c.texture->version());
    if (inserted || it->second != c.texture->version()) {
      it->second = c.texture->version();
      ++stats_.textureUploads;
      ++stats_.totalUploads;
    }
  }
}

}  // namespace vx
