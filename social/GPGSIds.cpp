#include "social/GPGSIds.h"

#include "platform/app/Settings.h"

namespace vx {

std::string GPGSIds::leaderboard_leaderboard() { return Settings::Instance().GetString("games_service.leaderboard_id"); }

}  // namespace vx
