#pragma once
// Our local notifications: scheduled reminders kept in "notifications.json" in the persistent
// data folder, so they outlive the process as a device's would. While the game runs, a due
// notification is written to the log and shown as a small system-style banner at the top of
// the screen for a few seconds; repeating ones move on to their next moment. A file that cannot be
// read whole is moved aside (its bytes kept) and what could be read is written back.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/sdk/notifications/NotificationFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace vx {

class GameObject;

class ScheduledNotifications final : public Component, public LocalNotifications {
 public:
  static constexpr std::string_view FileName = "notifications.json";
  /// Above the game and the advert overlay: the system draws over the app.
  static constexpr int SortingOrder = 32200;
  static constexpr float BannerSeconds = 4;

  using Entry = NotificationFile::Entry;

  /// Creates the component on a keep-alive object named "Notifications", reading `file`.
  static ScheduledNotifications* Create(std::filesystem::path file);

  /// The current moment in Unix seconds (the system clock unless replaced).
  std::function<std::int64_t()> now;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& n) override;
  void Cancel(int id) override;

  const std::map<int, Entry>& scheduled() const { return state_.scheduled; }
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
  /// Shows every notification that is due now (also done once a second by Update).
  void Deliver();
  /// The banner on screen, or null.
  GameObject* banner() const { return banner_.Get(); }
  int delivered() const { return delivered_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Load();
  void Save() const;
  void ShowBanner(const LocalNotification& n);

  std::filesystem::path file_;
  std::map<std::string, NotificationChannel> channels_;
  NotificationFile state_;
  bool frozen_ = false;
  int delivered_ = 0;
  float sinceCheck_ = 0;
  float bannerLeft_ = 0;
  Handle<GameObject> banner_;
};

}  // namespace vx
