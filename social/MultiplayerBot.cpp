#include "social/MultiplayerBot.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace vx {

namespace {

/// The class-wide values, kept in the game context.
struct BotShared {
  bool isWon = false;
  std::string userName;
};

BotShared& Shared() { return GameContext::Current().slots.Get<BotShared>(); }

}  // namespace

bool MultiplayerBot::IsWon() { return Shared().isWon; }
const std::string& MultiplayerBot::UserName() { return Shared().userName; }
void MultiplayerBot::SetUserName(std::string name) { Shared().userName = std::move(name); }

void MultiplayerBot::Setup(std::string id, std::vector<int> amounts, Report report) {
  botId = std::move(id);
  dyeAreaAmounts = std::move(amounts);
  onFlagSolved = std::move(report);
  currentFlag = 0;
  StartRoutine(Solving());
  Shared().isWon = false;
}

Routine MultiplayerBot::Solving() {
  if (dyeAreaAmounts.empty()) {
    Log::Warning("[MultiplayerBot] a race without flags");
    co_return;
  }
  const int flags = static_cast<int>(dyeAreaAmounts.size());
  int regions = 0;
  while (currentFlag < flags) {
    regions = dyeAreaAmounts[static_cast<std::size_t>(currentFlag)];
    co_await WaitRacing(Random::Range(MinSecondsPerRegion * regions, MaxSecondsPerRegion * regions));
    SolveFlag();
  }
  co_await WaitRacing(Random::Range(MinSecondsPerRegion * regions, MaxSecondsPerRegion * regions));
  Log::Info("Is won");
  Shared().isWon = true;
}

Routine MultiplayerBot::WaitRacing(float seconds) {
  if (!held) {
    co_await WaitSeconds(seconds);
    co_return;
  }
  // Frame by frame, so that a frame the player spends behind an advert or a dialog is not counted.
  for (float left = seconds; left > 0;) {
    co_await NextFrame();
    if (!held()) left -= Time::deltaTime();
  }
}

void MultiplayerBot::SolveFlag() {
  if (GameManager::GameState() != GameState::Playing) {
    Log::Debug("[MultiplayerBot] {} waits: the game is not being played", botId);
    return;
  }
  if (Random::Value() < WrongGuessChance) {
    Log::Debug("[MultiplayerBot] {} guessed flag {} wrong", botId, currentFlag + 1);
    if (onFlagSolved) onFlagSolved(botId, currentFlag, false);
    return;
  }
  ++currentFlag;
  Log::Debug("[MultiplayerBot] {} solved flag {}", botId, currentFlag);
  if (onFlagSolved) onFlagSolved(botId, currentFlag, true);
}

}  // namespace vx
