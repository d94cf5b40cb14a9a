#pragma once
// One picture per window size with every state of the gallery as a labelled thumbnail, in the
// order of the state table.
#include <filesystem>
#include <string>
#include <vector>

namespace vx {

class ContactSheet {
 public:
  struct Entry {
    std::string label;
    std::filesystem::path png;
  };
  /// Thumbnails of pictures of `width` x `height` pixels; false when nothing could be written.
  static bool Write(const std::vector<Entry>& entries, int width, int height, const std::filesystem::path& out);
};

}  // namespace vx
