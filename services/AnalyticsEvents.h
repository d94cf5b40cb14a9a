#pragma once
// The analytics event names the game sends, in one place. Names are fixed strings of the
// analytics back ends' own style.
#include <string>
#include <string_view>

namespace vx::AnalyticsEvents {

inline constexpr const char* LevelProgress = "LevelProgress";
inline constexpr const char* LevelCompletedParameter = "levelCompleted";
inline constexpr const char* IntWatched = "Int_watched";
inline constexpr const char* RwWatched = "Rw_watched";
inline constexpr const char* RwWatchedDailyHint = "Rw_watched_daily_hint";
inline constexpr const char* RwWatchedHint = "Rw_watched_hint";
inline constexpr const char* RwWatchedSkin = "Rw_watched_skin";
inline constexpr const char* ExploreUnlocked = "explore_unlocked";
inline constexpr const char* LeaderboardClick = "leaderboard_click";
inline constexpr const char* CrossPromoClick = "cross_promo_click";
inline constexpr const char* AdImpression = "ad_impression";

/// "Rw_watched_skin_{n}".
inline std::string RwWatchedSkinNumber(int skin) { return std::string(RwWatchedSkin) + "_" + std::to_string(skin); }
/// "Rw_watched_" + pack id + "_pack".
inline std::string RwWatchedPack(std::string_view packId) { return "Rw_watched_" + std::string(packId) + "_pack"; }
/// pack id + "_pack_opened".
inline std::string PackOpened(std::string_view packId) { return std::string(packId) + "_pack_opened"; }
/// "LEVEL_{n}", the value of "levelCompleted".
inline std::string LevelValue(int level) { return "LEVEL_" + std::to_string(level); }
/// "Level_{n}", the game-analytics progression.
inline std::string Progression(int level) { return "Level_" + std::to_string(level); }

}  // namespace vx::AnalyticsEvents
