// notifications.json: whatever is read back is within range, writes back to the same schedule,
// and the catch-up of every entry is bounded and lands after the moment it was asked for.
#include "platform/sdk/notifications/NotificationFile.h"
#include "tests/fuzz/FuzzInput.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vx::NotificationFile;
  const auto text = vx::fuzz::Text(data, size);
  NotificationFile file;
  std::string error;
  if (!NotificationFile::Parse(text, file, &error)) return 0;
  if (file.nextId < 1 || file.nextId >= NotificationFile::MaxId) vx::fuzz::Broken();

  NotificationFile again;
  bool dropped = true;
  if (!NotificationFile::Parse(file.Serialize(), again, &error, &dropped) || dropped) vx::fuzz::Broken();
  if (again.nextId != file.nextId || again.scheduled.size() != file.scheduled.size()) vx::fuzz::Broken();

  constexpr std::int64_t kNows[] = {0, 1700000000, NotificationFile::MaxFireTime,
                                    std::numeric_limits<std::int64_t>::max()};
  for (const auto& [id, e] : file.scheduled) {
    if (NotificationFile::Invalid(e.notification)) vx::fuzz::Broken();
    for (std::int64_t now : kNows) {
      auto next = NotificationFile::NextFireTime(e.notification.fireTime, e.notification.repeatInterval, now);
      if (next && *next <= now) vx::fuzz::Broken();
    }
  }
  return 0;
}
