#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vx {

#ifdef __EMSCRIPTEN__
// The page's loader (web/pre.js) defines both; a page without it (a bare test harness) keeps
// the folder in memory only.
void BrowserStorage::Persist() {
  EM_ASM({
    if (Module.vxPersist) Module.vxPersist();
  });
}

bool BrowserStorage::persistent() {
  return EM_ASM_INT({ return Module.vxStoragePersistent ? 1 : 0; }) != 0;
}
#else
void BrowserStorage::Persist() {}
bool BrowserStorage::persistent() { return false; }
#endif

}  // namespace vx
