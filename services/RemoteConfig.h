#pragma once
// The remote values of this start as the game reads them: thin accessors onto the game context's
// snapshot, which ReadOut() fills once per start (the loading scene calls it once remote
// configuration is initialised); until then each holds its type's empty value, except AdNetwork.
#include "core/GameContext.h"
#include "core/RemoteSnapshot.h"
#include "platform/sdk/ConfigValue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

/// The remote keys the game reads.
namespace RemoteKey {
inline constexpr const char* Version = "version";
inline constexpr const char* ForceUpdate = "force_update";
inline constexpr const char* Leaderboard = "leaderboard";
inline constexpr const char* LeaderboardAnimation = "leaderboard_animation";
inline constexpr const char* DailyHint = "daily_hint";
inline constexpr const char* IntGraceLevel = "int_grace_level";
inline constexpr const char* Levels = "levels";
inline constexpr const char* IntFailInterval = "int_fail_interval";
inline constexpr const char* ExploreUnlockLevel = "explore_unlock_level";
inline constexpr const char* FlagpackMode = "flagpack_mode";
inline constexpr const char* CoinLevelComplete = "coin_level_complete";
inline constexpr const char* CrossPromotion = "cross_promotion";
inline constexpr const char* CrossPromotionVersion = "cross_promotion_version";
inline constexpr const char* CrossPromotionFile = "cross_promotion_file";
inline constexpr const char* CrossPromotionLink = "cross_promotion_link";
inline constexpr const char* IsOdeeoActive = "is_odeeo_active";
inline constexpr const char* AppOpen = "app_open";
inline constexpr const char* IsPlaygapEnabled = "is_playgap_enabled";
inline constexpr const char* AllowOfflinePlay = "allow_offline_play";
inline constexpr const char* PlaygapRewardAmount = "playgap_reward_amount";
inline constexpr const char* CountryPack = "country_pack";
inline constexpr const char* OdeeoConfig = "odeeo_config";
inline constexpr const char* AdNetwork = "ad_network";
}  // namespace RemoteKey

class RemoteConfig {
 public:
  RemoteConfig() = delete;

  /// The snapshot in force in the installed game context. Hold it (rather than a reference
  /// into it) across a wait: a later read-out swaps in another.
  static std::shared_ptr<const RemoteSnapshot> Snapshot() { return GameContext::Current().Remote(); }
  /// Builds a new snapshot from the one in force with `edit` applied and swaps it in whole.
  static void Update(const std::function<void(RemoteSnapshot&)>& edit);

  // The values, read from the snapshot in force; references stay valid until the next swap.
  static const std::string& Version() { return Values().Version; }
  static bool ForceUpdate() { return Values().ForceUpdate; }
  static bool Leaderboard() { return Values().Leaderboard; }
  static bool LeaderboardAnimation() { return Values().LeaderboardAnimation; }
  static bool DailyHint() { return Values().DailyHint; }
  static int IntGraceLevel() { return Values().IntGraceLevel; }
  static int IntFailInterval() { return Values().IntFailInterval; }
  static const std::string& LevelsPath() { return Values().LevelsPath; }
  static const std::string& FlagPackMode() { return Values().FlagPackMode; }
  static int ExploreUnlockLevel() { return Values().ExploreUnlockLevel; }
  static int CoinLevelComplete() { return Values().CoinLevelComplete; }
  static const std::map<std::string, int>& FlagPackCoinMap() { return Values().FlagPackCoinMap; }
  static const std::map<std::string, std::string>& CrossPromotion() { return Values().CrossPromotion; }
  static bool IsCrossPromoActive() { return Values().IsCrossPromoActive; }
  static int CrossPromoSessionInterval() { return Values().CrossPromoSessionInterval; }
  static const std::string& CrossPromotionGameName() { return Values().CrossPromotionGameName; }
  static const std::string& CrossPromotionFile() { return Values().CrossPromotionFile; }
  static const std::string& CrossPromotionAdjustUrl() { return Values().CrossPromotionAdjustUrl; }
  static const std::string& CrossPromotionFileName() { return Values().CrossPromotionFileName; }
  static bool IsOdeeoActive() { return Values().IsOdeeoActive; }
  static bool IsOdeeoReadyToUse() { return Values().IsOdeeoReadyToUse; }
  static int OdeeoConfig() { return Values().OdeeoConfig; }
  static int AppOpen() { return Values().AppOpen; }
  static const std::string& AdNetwork() { return Values().AdNetwork; }
  static bool IsReady() { return Values().IsReady; }

  static constexpr std::string_view CrossPromotionKey = "CrossPromotion";

  /// Reads the remote values from FirebaseManager, in the fixed order with the fixed log lines,
  /// into a new snapshot that replaces the one in force at the end. Run once per start.
  static void ReadOut();

  /// The integer rule of the read-out: the double reading, to single precision, rounded to the
  /// nearest integer with halves to even. Out of range reads as the default's value.
  static int ToInt(const ConfigValue& value);
  /// Lower-cases "ad_network" culture-independently; empty gives "applovin".
  static std::string NormalizeAdNetwork(std::string_view value);

  /// The cross-promotion choice of the start: reads CrossPromotion["CrossPromotion"], sets
  /// CrossPromoSessionInterval and IsCrossPromoActive, and when active picks a game and a creative
  /// at random (CrossPromotionGameName, CrossPromotionFile, CrossPromotionAdjustUrl). True when a
  /// creative was chosen, i.e. there is a video to download. Empty or malformed JSON: false.
  static bool ChooseCrossPromotion();

  /// True when ForceUpdate is on and Version is a higher dotted numeric version than
  /// `appVersion`. A version that does not parse is logged and means no forced update.
  static bool IsUpdateRequired(std::string_view appVersion);

 private:
  static const RemoteSnapshot& Values() { return *GameContext::Current().Remote(); }
};

}  // namespace vx
