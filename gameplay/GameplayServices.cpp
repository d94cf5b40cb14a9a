#include "gameplay/GameplayServices.h"

#include "platform/log/Log.h"
#include "rewards/LevelCompleteEventSystem.h"
#include "services/AdjustManager.h"
#include "services/AnalyticsManager.h"
#include "services/ConnectionManager.h"
#include "social/SocialService.h"

namespace vx {

void GameplayServices::LogLevelStarted(const std::string& flag, int level, std::string_view region) {
  AnalyticsManager::Instance()->LogLevelStarted(flag, level, std::string(region));
}

void GameplayServices::LogLevelCompleted(std::string_view prefix, const std::string& flag, int level,
                                         std::string_view region) {
  AnalyticsManager::Instance()->LogLevelCompleted(std::string(prefix), flag, level, std::string(region));
}

void GameplayServices::LogLevelFailed(const std::string& flag, int level, std::string_view region) {
  AnalyticsManager::Instance()->LogLevelFailed(flag, level, std::string(region));
}

void GameplayServices::LogAdEvent(std::string_view name) { AnalyticsManager::Instance()->LogAdEvent(std::string(name)); }

void GameplayServices::LogCustomEvent(std::string_view name) {
  AnalyticsManager::Instance()->LogCustomEvent(std::string(name));
}

void GameplayServices::AttributionLevelComplete(int level) {
  // Attribution is started by the start-up sequence; a game without it sends no milestones.
  if (AdjustManager::HasInstance()) AdjustManager::Instance()->OnLevelComplete(level);
}

void GameplayServices::ReportScore(int score) { SocialService::Instance()->ReportScore(score); }

bool GameplayServices::SocialAuthenticated() { return SocialService::Instance()->Authenticated(); }

void GameplayServices::SocialAuthenticate() { SocialService::Instance()->Authenticate(); }

void GameplayServices::SocialSignInThen(std::function<void()> open) {
  SocialService::Instance()->SignInThen(std::move(open));
}

void GameplayServices::CheckConnection() { ConnectionManager::Instance()->CheckConnection(); }

bool GameplayServices::IsConnected() {
  ConnectionManager::Instance();  // its creation reads the device's reachability
  return ConnectionManager::IsConnected();
}

void GameplayServices::SetConnectionListener(std::function<void(bool)> listener) {
  if (!listener && !ConnectionManager::HasInstance()) return;
  ConnectionManager::Instance()->onPinged = std::move(listener);
}

bool GameplayServices::OpenLevelCompleteScreen(int coins) {
  if (LevelCompleteEventSystem::OpenLevelCompleteScreen().Empty()) return false;
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(coins);
  return true;
}

Subscription GameplayServices::SubscribeLoadNextLevel(std::function<void()> listener) {
  return LevelCompleteEventSystem::LoadNextLevel().Subscribe(std::move(listener));
}


}  // namespace vx
