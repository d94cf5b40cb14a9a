#include "platform/sdk/EventLog.h"

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/AppendFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace vx {

namespace {

std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

}  // namespace

std::filesystem::path EventLog::Path() {
  const auto& folder = Application::stateFolder();
  if (folder.empty()) return {};
  return folder / FileName;
}

bool EventLog::Append(std::string_view backend, std::string_view name, const nlohmann::ordered_json& params) {
  static std::filesystem::path lastFailed;
  const auto path = Path();
  if (path.empty()) return false;
  nlohmann::ordered_json line;
  line["time"] = UtcNow();
  line["backend"] = backend;
  line["name"] = name;
  line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
  // Replacement keeps a line writable whatever bytes a caller passed in.
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // One open file per data folder; a new folder (tests, --data-dir) opens its own.
  static std::unique_ptr<AppendFile> file;
  if (!file || file->path() != path) {
    file = std::make_unique<AppendFile>(path);
    // The pause is said in the text log; the event file holds events only.
    file->OnPause([](const AppendFile::Pause& change) {
      if (change.paused) {
        Log::Warning("[EventLog] {} bytes free on the disk, under the {} kept for saving progress: "
                     "events are not written until there is room",
                     change.freeBytes, AppendFile::ReserveBytes);
      } else {
        Log::Info("[EventLog] room on the disk again ({} bytes free): events are written; {} were dropped",
                  change.freeBytes, change.dropped);
      }
      return std::string();
    });
  }
  std::string error;
  if (!file->Append(text, &error)) {
    if (file->paused()) return false;
    if (lastFailed != path) Log::Warning("[EventLog] cannot append to {}: {}", path.string(), error);
    lastFailed = path;
    return false;
  }
  return true;
}

}  // namespace vx
