#include "services/RemoteConfig.h"

#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "services/AppVersion.h"
#include "services/CrossPromotionInfo.h"
#include "services/FirebaseManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vx {

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

int RemoteConfig::ToInt(const ConfigValue& value) {
  const float f = static_cast<float>(value.DoubleValue());
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  const float r = std::nearbyint(f);
  if (std::isfinite(r) && r >= -2147483648.0f && r < 2147483648.0f) return static_cast<int>(r);
  const auto fallback = FirebaseManager::DefaultValues();
  int def = 0;
  if (auto it = fallback.find(value.key()); it != fallback.end() && it->is_number_integer()) def = it->get<int>();
  Log::Warning("[CONFIG] Value of '{}' ({}) is out of the integer range; using {}", value.key(),
               value.StringValue(), def);
  return def;
}

std::string RemoteConfig::NormalizeAdNetwork(std::string_view value) {
  if (value.empty()) return "applovin";
  std::string lower(value);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void RemoteConfig::ReadOut() {
  FirebaseManager* fm = FirebaseManager::Instance();
  auto get = [fm](const char* key) { return fm->GetConfig(key); };

  const std::string version = get(RemoteKey::Version).StringValue();
  const bool forceUpdate = get(RemoteKey::ForceUpdate).BooleanValue();
  const bool leaderboard = get(RemoteKey::Leaderboard).BooleanValue();
  const bool leaderboardAnimation = get(RemoteKey::LeaderboardAnimation).BooleanValue();
  const bool dailyHint = get(RemoteKey::DailyHint).BooleanValue();
  const int intGraceLevel = ToInt(get(RemoteKey::IntGraceLevel));
  const std::string levels = get(RemoteKey::Levels).StringValue();
  const int intFailInterval = ToInt(get(RemoteKey::IntFailInterval));
  const std::string flagpackMode = get(RemoteKey::FlagpackMode).StringValue();
  const int exploreUnlockLevel = ToInt(get(RemoteKey::ExploreUnlockLevel));
  int coinLevelComplete = ToInt(get(RemoteKey::CoinLevelComplete));
  if (coinLevelComplete < 0) {
    // A won level never costs coins: a reward below zero is taken as the registered default.
    const int fallback = FirebaseManager::DefaultValues().value(RemoteKey::CoinLevelComplete, 0);
    Log::Warning("[CONFIG] {} of {} is below zero; using {}", RemoteKey::CoinLevelComplete, coinLevelComplete,
                 fallback);
    coinLevelComplete = fallback;
  }
  const int odeeoConfig = ToInt(get(RemoteKey::OdeeoConfig));
  const bool isOdeeoActive = get(RemoteKey::IsOdeeoActive).BooleanValue();
  // The 64-bit reading, cut to 32 bits as a plain conversion does.
  const int appOpen = static_cast<std::int32_t>(static_cast<std::uint32_t>(get(RemoteKey::AppOpen).LongValue()));
  const std::string adNetwork = get(RemoteKey::AdNetwork).StringValue();

  Log::Info("[CONFIG] Version: {}", version);

  std::vector<std::pair<std::string, int>> packs;
  for (std::string_view field : FirebaseManager::CountryPack::Fields) {
    const std::string key(field);
    packs.emplace_back(key, fm->GetCountryPackValue(key));
  }

  const std::string crossPromotion = get(RemoteKey::CrossPromotion).StringValue();

  Log::Info("[CONFIG] Version: {}", version);
  Log::Info("[CONFIG] Force Update: {}", Flag(forceUpdate));
  Log::Info("[CONFIG] Leaderboard: {}", Flag(leaderboard));
  Log::Info("[CONFIG] Daily hint: {}", Flag(dailyHint));
  Log::Info("[CONFIG] Int grace: {}", intGraceLevel);

  // Every value is read before any is applied, and they are applied in one swap.
  Update([&](RemoteSnapshot& v) {
    v.Version = version;
    v.ForceUpdate = forceUpdate;
    v.Leaderboard = leaderboard;
    v.LeaderboardAnimation = leaderboardAnimation;
    v.DailyHint = dailyHint;
    v.IntGraceLevel = intGraceLevel;
    v.LevelsPath = levels;
    v.IntFailInterval = intFailInterval;
    v.FlagPackMode = flagpackMode;
    v.ExploreUnlockLevel = exploreUnlockLevel;
    v.CoinLevelComplete = coinLevelComplete;
    v.OdeeoConfig = odeeoConfig;
    v.IsOdeeoActive = isOdeeoActive;
    v.AppOpen = appOpen;
    for (const auto& [key, amount] : packs) v.FlagPackCoinMap.try_emplace(key, amount);
    v.IsOdeeoReadyToUse = true;
    v.AdNetwork = NormalizeAdNetwork(adNetwork);
    v.IsReady = true;
    v.CrossPromotion.try_emplace(std::string(CrossPromotionKey), crossPromotion);
  });
}

void RemoteConfig::Update(const std::function<void(RemoteSnapshot&)>& edit) {
  GameContext& context = GameContext::Current();
  auto next = std::make_shared<RemoteSnapshot>(*context.Remote());
  edit(*next);
  context.SwapRemote(std::move(next));
}

bool RemoteConfig::ChooseCrossPromotion() {
  const auto values = Snapshot();
  auto it = values->CrossPromotion.find(std::string(CrossPromotionKey));
  if (it == values->CrossPromotion.end()) return false;
  const auto info = VideoInfo::Parse(it->second);
  if (!info) return false;
  const Games* game = nullptr;
  const Creatives* creative = nullptr;
  if (info->active && !info->games.empty()) {
    game = &info->games[static_cast<std::size_t>(Random::Range(0, static_cast<int>(info->games.size())))];
    Log::Info("CrossPromo: {}", game->name);
    if (!game->creatives.empty()) {
      creative =
          &game->creatives[static_cast<std::size_t>(Random::Range(0, static_cast<int>(game->creatives.size())))];
    }
  }
  Update([&](RemoteSnapshot& v) {
    v.CrossPromoSessionInterval = info->interval;
    v.IsCrossPromoActive = info->active;
    if (game) v.CrossPromotionGameName = game->name;
    if (creative) {
      v.CrossPromotionFile = creative->file;
      v.CrossPromotionAdjustUrl = creative->url;
    }
  });
  return creative != nullptr;
}

bool RemoteConfig::IsUpdateRequired(std::string_view appVersion) {
  if (!ForceUpdate()) return false;
  const auto remote = AppVersion::Parse(Version());
  const auto local = AppVersion::Parse(appVersion);
  if (!remote || !local) {
    Log::Warning("[CONFIG] cannot compare versions '{}' and '{}'; no forced update", Version(), appVersion);
    return false;
  }
  return AppVersion::Compare(*remote, *local) > 0;
}

}  // namespace vx
