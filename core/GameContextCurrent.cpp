// Installing the process's game context: kept apart from the context's own behaviour so that
// the save reader and its fuzz target link without the scene layer.
#include "core/GameContext.h"

#include <cstdio>
#include <cstdlib>

namespace vx {

namespace {
GameContext* g_current = nullptr;
}  // namespace

GameContext::~GameContext() {
  if (g_current == this) g_current = nullptr;
}

GameContext& GameContext::Current() {
  if (!g_current) {
    std::fputs("[GameContext] read with no context installed; the program's owner must install one\n", stderr);
    std::abort();
  }
  return *g_current;
}

GameContext* GameContext::TryCurrent() { return g_current; }

GameContext::Scope::Scope(GameContext& context) : previous_(g_current), installed_(&context) { g_current = &context; }

GameContext::Scope::~Scope() {
  if (g_current == installed_) g_current = previous_;
}

}  // namespace vx
