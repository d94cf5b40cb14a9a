#pragma once
// The remote values of this start, as process-wide statics that every part of the game reads.
// Filled once per start by ReadOut() (the loading scene calls it once remote configuration is
// initialised); until then each holds its type's empty value, except AdNetwork ("applovin").
#include "platform/sdk/ConfigValue.h"

#include <map>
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

  static inline std::string Version;
  static inline bool ForceUpdate = false;
  static inline bool Leaderboard = false;
  static inline bool LeaderboardAnimation = false;
  static inline bool DailyHint = false;
  static inline int IntGraceLevel = 0;
  static inline int IntFailInterval = 0;
  /// The level-list variant ("LevelList_" + this); the loading scene may replace it after the read-out.
  static inline std::string LevelsPath;
  static inline std::string FlagPackMode;
  static inline int ExploreUnlockLevel = 0;
  static inline int CoinLevelComplete = 0;
  /// Coin price of a locked flag pack by its coin id; the first amounts of a process stay.
  static inline std::map<std::string, int> FlagPackCoinMap;
  /// The "cross_promotion" text under the single key "CrossPromotion".
  static inline std::map<std::string, std::string> CrossPromotion;
  static inline bool IsCrossPromoActive = false;
  static inline int CrossPromoSessionInterval = 0;
  static inline std::string CrossPromotionGameName;
  static inline std::string CrossPromotionFile;
  static inline std::string CrossPromotionAdjustUrl;
  static inline std::string CrossPromotionFileName;
  static inline bool IsOdeeoActive = false;
  static inline bool IsOdeeoReadyToUse = false;
  static inline int OdeeoConfig = 0;
  /// Starts from which an app-open advert is shown; 0 turns it off.
  static inline int AppOpen = 0;
  /// "admob" or "applovin".
  static inline std::string AdNetwork = "applovin";
  /// Set at the end of the read-out; the ad service waits for it.
  static inline bool IsReady = false;

  static constexpr std::string_view CrossPromotionKey = "CrossPromotion";

  /// Copies the remote values from FirebaseManager into the fields above, in the fixed order,
  /// with the fixed log lines. Run once per start.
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

  /// Back to the values before any read-out (tests).
  static void ResetStatics();
};

}  // namespace vx
