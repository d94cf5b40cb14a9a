#pragma once
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

/// Decodes the pictures of the screens after the loading scene while it waits for the network
/// and the remote values, a few per frame, so that the home screen opens without decoding.
/// The store keeps a picture only while it is used, so the preloaded ones are held here for the
/// life of the process: a fixed, small set that every visit to home draws.
class SpritePreloader : public Component {
 public:
  static constexpr int PerFrame = 4;

  /// The pictures of the home screen and its pages, in a fixed order.
  static std::vector<std::string> DefaultNames();
  /// Loads the names now and holds them (tests and benchmarks warm the cache the same way).
  static void LoadAll(const std::vector<std::string>& names);
  /// Lets go of every held picture (tests that swap content).
  static void Release();

  std::vector<std::string> names;

  void Awake() override;
  void Update() override;
  bool done() const { return next_ >= names.size(); }

 private:
  std::size_t next_ = 0;
};

}  // namespace vx
