#include "startup/QuillbeamSDK.h"

#include "services/FirebaseManager.h"

namespace vx {

void QuillbeamSDK::Awake() {
  Singleton::Awake();
  if (!IsRegisteredInstance()) return;
  FirebaseManager::Instance()->Initialize();
}

}  // namespace vx
