#include "rewards/DailyGiftNotifications.h"

#include "core/GameData.h"
#include "platform/log/Log.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/sdk/notifications/ScheduledNotifications.h"

#include <charconv>

namespace vx {

void DailyGiftNotifications::Initialize() {
  LocalNotifications& device = LocalNotifications::Current();
  // Fire times are reckoned on the game's clock, so the simulated device must read the same one.
  if (auto* simulated = dynamic_cast<ScheduledNotifications*>(&device); simulated && !simulated->now) {
    simulated->now = [] { return GameData::NowSeconds(); };
  }
  device.RegisterChannel({std::string(ChannelId), std::string(ChannelName), std::string(ChannelDescription),
                          ChannelImportance});
  initializedFor_ = &device;
}

std::string DailyGiftNotifications::SendNotification(std::string_view title, std::string_view message,
                                                     long long timeInterval, std::string_view /*notificationId*/) {
  LocalNotifications& device = LocalNotifications::Current();
  // Channels must exist before the first notification on devices that have them.
  if (initializedFor_ != &device) Initialize();
  LocalNotification n;
  n.title = std::string(title);
  n.text = std::string(message);
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  n.fireTime = GameData::NowSeconds() + timeInterval;
  n.repeatInterval = RepeatSeconds;
  n.autoCancel = true;
  n.channel = std::string(ChannelId);
  latest_ = device.Schedule(n);
  return std::to_string(latest_);
}

void DailyGiftNotifications::CancelNotification(std::string_view id) {
  int value = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
  if (id.empty() || ec != std::errc() || end != id.data() + id.size()) {
    Log::Warning("[Notifications] ignoring notification id \"{}\": not a number", id);
    return;
  }
  LocalNotifications::Current().Cancel(value);
}

void DailyGiftNotifications::Reset() {
  latest_ = 0;
  initializedFor_ = nullptr;
}

}  // namespace vx
