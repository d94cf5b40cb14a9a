#include "platform/tween/TweenManager.h"

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace vx {

TweenManager* TweenManager::current = nullptr;

struct TweenManager::Impl {
  std::vector<std::unique_ptr<Tween>> tweens;  ///< creation order = update order
  std::size_t live = 0;
  std::size_t dead = 0;  ///< killed, still in `tweens`
  bool updating = false;
};

TweenManager::TweenManager() : impl_(new Impl) {}
TweenManager::~TweenManager() { delete impl_; }

void TweenManager::Adopt(Tween* tween) {
  impl_->tweens.emplace_back(tween);
  ++impl_->live;
}

void TweenManager::OnDied() {
  --impl_->live;
  ++impl_->dead;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  auto& tweens = impl_->tweens;
  impl_->updating = true;
  // Indexing, not iterators: callbacks may append. Appended tweens wait for the next frame.
  const std::size_t n = tweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = tweens[i].get();
    if (!t->killed_) t->Advance(t->unscaled_ ? unscaledDeltaTime : deltaTime);
  }
  impl_->updating = false;
  if (impl_->dead > 0) Compact();
}

void TweenManager::Compact() {
  auto& tweens = impl_->tweens;
  std::size_t w = 0;
  for (std::size_t r = 0; r < tweens.size(); ++r) {
    if (!tweens[r]->killed_) {
      if (w != r) tweens[w] = std::move(tweens[r]);
      ++w;
    }
  }
  tweens.resize(w);
  impl_->dead = 0;
}

void TweenManager::Clear() {
  for (auto& t : impl_->tweens) {
    if (!t->killed_) {
      t->manager_ = nullptr;  // no count bookkeeping: everything goes
      t->Die(false);
    }
  }
  impl_->live = 0;
  if (impl_->updating) {
    impl_->dead = impl_->tweens.size();
  } else {
    impl_->tweens.clear();
    impl_->dead = 0;
  }
}

std::size_t TweenManager::Count() const { return impl_->live; }

void TweenManager::KillTarget(const Object* target, bool complete) {
  // Completing may run callbacks that append; index up to the size seen now.
  auto& tweens = impl_->tweens;
  const std::size_t n = tweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = tweens[i].get();
    if (!t->killed_ && t->hasTarget_ && t->target_.Get() == target) t->Kill(complete);
  }
  // Freed by the next update: a caller up the stack may be inside one of these tweens.
}

void TweenManager::CompleteTarget(const Object* target) {
  auto& tweens = impl_->tweens;
  const std::size_t n = tweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = tweens[i].get();
    if (!t->killed_ && t->hasTarget_ && t->target_.Get() == target) t->Complete();
  }
}

bool TweenManager::IsTweening(const Object* target) const {
  for (const auto& t : impl_->tweens) {
    if (!t->killed_ && t->hasTarget_ && t->target_.Get() == target && !t->complete_) return true;
  }
  return false;
}

}  // namespace vx
