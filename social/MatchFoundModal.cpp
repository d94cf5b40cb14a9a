#include "social/MatchFoundModal.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "social/MPUserEntry.h"
#include "social/MultiplayerBot.h"

namespace vx {

void MatchFoundModal::OnEnable() {
  if (titleRt) {
    GameObject* title = titleRt;
    title->transform().sizeDelta.x = TitleFromWidth;
    Tween::To<float>(title, [title] { return title->transform().sizeDelta.x; },
                     [title](float w) { title->transform().sizeDelta.x = w; }, TitleToWidth, TitleSeconds);
  }
  if (enemyEntry) {
    enemyEntry->SetUsername(MultiplayerBot::UserName());
    enemyEntry->Animate(0);
  }
  if (selfEntry) {
    selfEntry->SetUsername(selfName);
    selfEntry->Animate(SelfDelay);
  }
  if (vsImage) {
    auto* group = vsImage->GetComponent<CanvasGroup>();
    if (group) {
      group->alpha = 0;
      Tween::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                       VsSeconds)
          .SetDelay(VsDelay);
    }
    vsImage->transform().localScale = {VsFromScale, VsFromScale, 1};
    Tween::DOScale(vsImage, 1, VsSeconds).SetDelay(VsDelay);
  }
  Invoke("Redirect", RedirectDelay, [this] { Redirect(); });
}

void MatchFoundModal::Redirect() { Log::Debug("[MatchFoundModal] redirect"); }

}  // namespace vx
