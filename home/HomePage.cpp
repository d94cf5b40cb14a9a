#include "home/HomePage.h"

#include "platform/core/GameObject.h"

namespace vx {

void HomePage::Show() { gameObject()->SetActive(true); }
void HomePage::Hide() { gameObject()->SetActive(false); }

}  // namespace vx
