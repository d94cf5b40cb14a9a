#pragma once
// The text of "notifications.json": the next id to assign and the scheduled notifications.
// Reading checks every field's type and range, so that a file written by anyone else can neither
// throw nor make the catch-up of a repeating notification run away.
#include "platform/sdk/notifications/LocalNotifications.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

struct NotificationFile {
  struct Entry {
    LocalNotification notification;
    int id = 0;
  };

  static constexpr std::size_t MaxFileBytes = 1u << 20;
  static constexpr int MaxDepth = 8;
  /// Ids stay far below the integer limit, so assigning the next one never overflows.
  static constexpr int MaxId = 1 << 30;
  /// Fire times up to the end of year 9999.
  static constexpr std::int64_t MaxFireTime = 253402300799;
  /// Repeats at most once a minute and at least once a century.
  static constexpr std::int64_t MinRepeat = 60;
  static constexpr std::int64_t MaxRepeat = std::int64_t{100} * 366 * 24 * 3600;

  int nextId = 1;
  std::map<int, Entry> scheduled;

  /// Reads a file's text. False, with the reason, when it is no JSON object within the bounds.
  /// Otherwise true; entries with a wrong-typed or out-of-range field are left out and a wrong
  /// next id is worked out from the entries, each with a warning, and `dropped` (when given) tells
  /// whether anything was left out.
  static bool Parse(std::string_view text, NotificationFile& out, std::string* error, bool* dropped = nullptr);
  std::string Serialize() const;

  /// Why `n` cannot be scheduled (a fire time or repeat out of range), or nothing when it can.
  static std::optional<std::string> Invalid(const LocalNotification& n);
  /// The first repeat of a notification first due at `fireTime` that is after `now`: skips the
  /// missed repeats at once. `fireTime` itself when it is after `now`; nothing when the result
  /// would pass MaxFireTime.
  static std::optional<std::int64_t> NextFireTime(std::int64_t fireTime, std::int64_t interval, std::int64_t now);
};

}  // namespace vx
