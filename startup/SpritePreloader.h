#pragma once
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace vx {

/// Decodes the pictures of the screens after the loading scene while it waits for the network
/// and the remote values, a few per frame, so that the home screen opens without decoding.
/// Sprites stay in the resource store's cache for the life of the process.
class SpritePreloader : public Component {
 public:
  static constexpr int PerFrame = 4;

  /// The pictures of the home screen and its pages, in a fixed order.
  static std::vector<std::string> DefaultNames();
  /// Loads the next names now (tests and benchmarks warm the cache the same way).
  static void LoadAll(const std::vector<std::string>& names);

  std::vector<std::string> names;

  void Awake() override;
  void Update() override;
  bool done() const { return next_ >= names.size(); }

 private:
  std::size_t next_ = 0;
};

}  // namespace vx
