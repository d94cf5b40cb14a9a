#include "platform/sdk/SdkTimer.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"

namespace vx {

namespace {

bool Alive(const std::weak_ptr<LifeToken>& owner) {
  auto life = owner.lock();
  return life && life->alive;
}

Routine Deliver(float seconds, std::function<void()> fn, std::weak_ptr<LifeToken> owner) {
  if (seconds > 0) {
    co_await WaitSecondsRealtime(seconds);
  } else {
    co_await NextFrame();
  }
  if (Alive(owner)) fn();
}

}  // namespace

void SdkTimer::After(double seconds, std::function<void()> fn, std::weak_ptr<LifeToken> owner) {
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->routines().Start(Deliver(static_cast<float>(seconds), std::move(fn), std::move(owner)), nullptr);
    return;
  }
  // No engine (a tool or a bare test): the next drain of the dispatcher answers.
  Dispatcher::Instance().Post([fn = std::move(fn), owner = std::move(owner)] {
    if (Alive(owner)) fn();
  });
}

}  // namespace vx
