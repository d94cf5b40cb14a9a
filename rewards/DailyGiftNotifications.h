#pragma once
// The game's reminders over the device's local notifications: one channel, and notifications
// known to the rest of the game by the decimal text of their device id.
#include <string>
#include <string_view>

namespace vx {

class DailyGiftNotifications {
 public:
  static constexpr std::string_view DefaultId = "flag_default";
  static constexpr std::string_view ChannelId = "vexaloo";
  static constexpr std::string_view ChannelName = "Default Channel";
  static constexpr std::string_view ChannelDescription = "Vexaloo notifications";
  static constexpr int ChannelImportance = 3;
  static constexpr int RepeatSeconds = 24 * 60 * 60;

  /// Id of the last notification sent in this process (0 before the first).
  static int LatestNotificationId();
  /// Starts the device layer on the game's clock and registers the channel. The program calls it
  /// at start-up, so reminders kept from an earlier run are shown when due; sending does it too.
  static void Initialize();
  /// Schedules `message` for `timeInterval` seconds from now, repeating daily; returns the
  /// device's id as decimal text. `notificationId` does not influence it.
  static std::string SendNotification(std::string_view title, std::string_view message,
                                      long long timeInterval, std::string_view notificationId);
  /// Cancels the notification with that id; text that is not an id is ignored with a log line.
  static void CancelNotification(std::string_view id);
};

}  // namespace vx
