#pragma once
#include <cstddef>

namespace vx {

/// Runs every live tween once per frame; owned by the engine.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(float deltaTime, float unscaledDeltaTime);
  void Clear();
  std::size_t Count() const;

  static TweenManager* current;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Impl* impl_;
};

}  // namespace vx
