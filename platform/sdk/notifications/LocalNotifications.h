#pragma once
// The device's local notifications as the game sees them: channels, notifications scheduled for
// a moment (optionally repeating) and cancelled by the id the device assigned.
#include <cstdint>
#include <string>

namespace vx {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  ///< 3 = default
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::int64_t fireTime = 0;        ///< Unix seconds
  std::int64_t repeatInterval = 0;  ///< seconds between repeats; 0 = once
  bool autoCancel = true;
  std::string channel;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules `n` and returns the id assigned to it (positive).
  virtual int Schedule(const LocalNotification& n) = 0;
  /// Cancels a scheduled notification; an unknown id is ignored.
  virtual void Cancel(int id) = 0;

  /// The device's notifications; our scheduled implementation is made on first use.
  static LocalNotifications& Current();
  /// Replaces the current one (null: back to a fresh default on next use).
  static void SetCurrent(LocalNotifications* notifications);
};

}  // namespace vx
