#pragma once
// The keys of the stored preferences the game keeps, each spelt once.
#include <string_view>

namespace vx::PrefKey {

/// The main level to play next (GameData::CurrentLevel).
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
/// The per-install seed, drawn once; its presence marks a device that has played.
inline constexpr std::string_view RandomSeed = "RandomSeed";
/// The hint tutorial's level; -1 once done or when the list has none.
inline constexpr std::string_view TutorialLevel = "TutorialLevel";
/// 1 once the progression was repaired for a player past the first tour.
inline constexpr std::string_view ProgressionFixed = "ProgressionFixed";
/// 1 once a hint was used.
inline constexpr std::string_view HintUsed = "HintUsed";
/// 1 once the rating request was answered.
inline constexpr std::string_view ReviewShown = "ReviewShown";
/// Times the rating request was closed without a rating.
inline constexpr std::string_view ReviewDismissed = "ReviewDismissed";
/// The hint that a flag with fine parts zooms was shown.
inline constexpr std::string_view FlagZoomHintShown = "FlagZoomHintShown";
/// The how-to-play guide was shown.
inline constexpr std::string_view HowToPlayShown = "HowToPlayShown";
inline constexpr std::string_view Sfx = "sfx";
inline constexpr std::string_view MuteMusic = "muteMusic";
inline constexpr std::string_view Vibration = "vibration";
/// The levels page told the player that explore is open.
inline constexpr std::string_view ExploreUnlockNoticed = "explore_unlock_noticed";
/// The id of the daily-gift reminder scheduled on the device.
inline constexpr std::string_view DailyGiftReminder = "daily_gift_ntf_id";
inline constexpr std::string_view EntranceCount = "EntranceCount";
inline constexpr std::string_view EntranceCountForCrossPromo = "EntranceCountForCrossPromo";
/// The file name of the chosen cross-promotion creative's video in the data folder.
inline constexpr std::string_view CrossPromotionFileName = "CrossPromotionFileName";
/// Creatives whose video did not play, by a hash of their address (not fetched again).
inline constexpr std::string_view CrossPromotionUnplayable = "CrossPromotionUnplayable";
/// The level-list variant fixed for the install.
inline constexpr std::string_view LevelsPath = "LevelsPath";
inline constexpr std::string_view InterstitialAdImpression = "InterstitialAdImpression";
/// The name the player races under.
inline constexpr std::string_view Username = "Username";

}  // namespace vx::PrefKey
