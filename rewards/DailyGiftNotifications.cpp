#include "rewards/DailyGiftNotifications.h"

#include "core/GameContext.h"
#include "core/GameData.h"
#include "platform/log/Log.h"
#include "platform/sdk/notifications/LocalNotifications.h"

#include <charconv>

namespace vx {

namespace {
/// What this run of the game knows of the device's notifications.
struct NotificationState {
  /// Id of the last notification sent (0 before the first).
  int latest = 0;
  /// The device whose channel is registered.
  const LocalNotifications* initializedFor = nullptr;
};
NotificationState& State() { return GameContext::Current().slots.Get<NotificationState>(); }
}  // namespace

int DailyGiftNotifications::LatestNotificationId() { return State().latest; }

void DailyGiftNotifications::Initialize() {
  LocalNotifications& device = LocalNotifications::Current();
  device.RegisterChannel({std::string(ChannelId), std::string(ChannelName), std::string(ChannelDescription),
                          ChannelImportance});
  State().initializedFor = &device;
}

std::string DailyGiftNotifications::SendNotification(std::string_view title, std::string_view message,
                                                     long long timeInterval, std::string_view /*notificationId*/) {
  LocalNotifications& device = LocalNotifications::Current();
  // Channels must exist before the first notification on devices that have them.
  if (State().initializedFor != &device) Initialize();
  LocalNotification n;
  n.title = std::string(title);
  n.text = std::string(message);
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  n.fireTime = GameData::NowSeconds() + timeInterval;
  n.repeatInterval = RepeatSeconds;
  n.autoCancel = true;
  n.channel = std::string(ChannelId);
  State().latest = device.Schedule(n);
  return std::to_string(State().latest);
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

}  // namespace vx
