#pragma once
#include "platform/core/Component.h"

namespace vx {

class CanvasController;

/// One page of the home screen's navigation bar, made from a named template on first use and
/// kept for the rest of the scene.
class HomePage : public Component {
 public:
  /// The page's screen, set on the template.
  CanvasController* canvas = nullptr;

  void Show();
  void Hide();
};

}  // namespace vx
