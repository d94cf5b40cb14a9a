#pragma once
// The maker's own service, created with the first scene: it starts remote configuration, and
// nothing else does.
#include "core/Singleton.h"

namespace vx {

class QuillbeamSDK : public Singleton<QuillbeamSDK> {
 public:
  void Awake() override;
};

}  // namespace vx
