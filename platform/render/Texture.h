#pragma once
#include "platform/storage/Bitmap.h"

#include <cstdint>
#include <vector>

namespace vx {

/// Pixels a back end may upload and cache. Ids are unique for the process; the owner bumps the
/// version when it rewrites the pixels, so a back end uploads again only then.
class Texture {
 public:
  Texture();
  explicit Texture(Bitmap image);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::uint64_t id() const { return id_; }
  std::uint32_t version() const { return version_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Bitmap& image() const { return image_; }
  /// Replaces the pixels (and bumps the version).
  void SetImage(Bitmap image);
  /// Write access for in-place updates; call MarkChanged() afterwards.
  Bitmap& MutableImage() { return image_; }
  void MarkChanged() { ++version_; }

  /// Ids of textures destroyed since the last call; back ends free their copies.
  static std::vector<std::uint64_t> TakeReleased();

 private:
  std::uint64_t id_;
  std::uint32_t version_ = 1;
  Bitmap image_;
};

}  // namespace vx
