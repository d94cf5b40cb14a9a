#include "platform/render/Texture.h"

namespace vx {
namespace {
std::uint64_t g_nextId = 1;
// Never destroyed: textures held by static caches die after any function-local static.
std::vector<std::uint64_t>& Released() {
  static auto* ids = new std::vector<std::uint64_t>;
  return *ids;
}
}  // namespace

Texture::Texture() : id_(g_nextId++) {}
Texture::Texture(Bitmap image) : id_(g_nextId++), image_(std::move(image)) {}
Texture::~Texture() { Released().push_back(id_); }

void Texture::SetImage(Bitmap image) {
  image_ = std::move(image);
  ++version_;
}

std::vector<std::uint64_t> Texture::TakeReleased() {
  std::vector<std::uint64_t> out;
  out.swap(Released());
  return out;
}

}  // namespace vx
