#include "platform/tween/TweenManager.h"

namespace vx {

TweenManager* TweenManager::current = nullptr;

struct TweenManager::Impl {};

TweenManager::TweenManager() : impl_(new Impl) {}
TweenManager::~TweenManager() { delete impl_; }
void TweenManager::Update(float, float) {}
void TweenManager::Clear() {}
std::size_t TweenManager::Count() const { return 0; }

}  // namespace vx
