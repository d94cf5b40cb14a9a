#pragma once
// The remote values of one read-out, as the game reads them. A snapshot never changes once the
// game context holds it: a read-out or a late fetch builds a new one and swaps it in whole, so no
// reader ever sees half of one answer and half of another.
#include <map>
#include <string>

namespace vx {

struct RemoteSnapshot {
  // Until the first read-out each value is its type's empty value, except AdNetwork.
  std::string Version;
  bool ForceUpdate = false;
  bool Leaderboard = false;
  bool LeaderboardAnimation = false;
  bool DailyHint = false;
  int IntGraceLevel = 0;
  int IntFailInterval = 0;
  /// The level-list variant ("LevelList_" + this); the loading scene may replace it after the read-out.
  std::string LevelsPath;
  std::string FlagPackMode;
  int ExploreUnlockLevel = 0;
  int CoinLevelComplete = 0;
  /// Coin price of a locked flag pack by its coin id; the first amounts of a process stay.
  std::map<std::string, int> FlagPackCoinMap;
  /// The "cross_promotion" text under the single key "CrossPromotion".
  std::map<std::string, std::string> CrossPromotion;
  bool IsCrossPromoActive = false;
  int CrossPromoSessionInterval = 0;
  std::string CrossPromotionGameName;
  std::string CrossPromotionFile;
  std::string CrossPromotionAdjustUrl;
  std::string CrossPromotionFileName;
  bool IsOdeeoActive = false;
  bool IsOdeeoReadyToUse = false;
  int OdeeoConfig = 0;
  /// Starts from which an app-open advert is shown; 0 turns it off.
  int AppOpen = 0;
  /// "admob" or "applovin".
  std::string AdNetwork = "applovin";
  /// Set by the read-out; the ad service waits for it.
  bool IsReady = false;
};

}  // namespace vx
