#include "social/MultiplayerController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "social/MPProgressBar.h"
#include "social/MultiplayerBot.h"

namespace vx {

void MultiplayerController::Initialize() {
  if (bot_) return;
  if (progressBar) progressBar->Initialize(Stops);
  bot_ = botPrefab ? botPrefab(gameObject()) : gameObject()->AddComponent<MultiplayerBot>();
  if (!bot_) {
    Log::Error("[MultiplayerController] no bot to race");
    return;
  }
  bot_->held = playerHeld;
  Handle<MPProgressBar> track(progressBar);
  const std::string id = MultiplayerBot::UserName();
  bot_->Setup(id, std::vector<int>(Flags, RegionsPerFlag), [track](const std::string& who, int progress, bool solved) {
    MPProgressBar* bar = track.Get();
    if (!bar) return;
    if (solved) {
      bar->ProgressBot(who, progress);
    } else {
      bar->WrongGuessBot();
    }
  });
  if (progressBar) progressBar->AddBot(id);
}

}  // namespace vx
