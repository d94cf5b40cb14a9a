#include "platform/log/Log.h"

#include "platform/storage/AppendFile.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace vx {

namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return spdlog::level::trace;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

LogLevel FromSpd(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace: return LogLevel::Trace;
    case spdlog::level::debug: return LogLevel::Debug;
    case spdlog::level::info: return LogLevel::Info;
    case spdlog::level::warn: return LogLevel::Warning;
    case spdlog::level::err:
    case spdlog::level::critical: return LogLevel::Error;
    default: return LogLevel::Off;
  }
}

// The text log: whole lines into a size-bounded, rotated file. A line that cannot be written is
// dropped; the game goes on.
class FileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit FileSink(const std::string& path) : file_(path) {
    file_.OnPause([this](const AppendFile::Pause& change) { return Notice(change); });
  }
  bool Open(std::string* error) { return file_.Open(error); }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    file_.Append(std::string_view(line.data(), line.size()));
  }
  void flush_() override {}

 private:
  // The line that says why the log stops or goes on, in the file's own format.
  std::string Notice(const AppendFile::Pause& change) {
    const std::string text =
        change.paused
            ? fmt::format("[Log] {} bytes free on the disk, under the {} kept for saving progress: "
                          "the log stops until there is room",
                          change.freeBytes, AppendFile::ReserveBytes)
            : fmt::format("[Log] room on the disk again ({} bytes free): the log goes on; {} lines were dropped",
                          change.freeBytes, change.dropped);
    spdlog::details::log_msg msg("", change.paused ? spdlog::level::warn : spdlog::level::info, text);
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    return std::string(line.data(), line.size());
  }

  AppendFile file_;
};

}  // namespace

std::shared_ptr<spdlog::logger>& Log::Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("vexaloo", console);
    l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    l->set_level(spdlog::level::info);
    l->flush_on(spdlog::level::warn);
    return l;
  }();
  return logger;
}

void Log::SetLevel(LogLevel level) { Logger()->set_level(ToSpd(level)); }

void Log::SetConsoleLevel(LogLevel level) {
  // The console sink is always the first one.
  Logger()->sinks().front()->set_level(ToSpd(level));
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  struct Entry {
    std::string_view name;
    LogLevel level;
  };
  static constexpr Entry kLevels[] = {{"trace", LogLevel::Trace},     {"debug", LogLevel::Debug},
                                      {"info", LogLevel::Info},       {"warning", LogLevel::Warning},
                                      {"warn", LogLevel::Warning},    {"error", LogLevel::Error},
                                      {"off", LogLevel::Off}};
  for (const auto& e : kLevels) {
    if (e.name == text) {
      out = e.level;
      return true;
    }
  }
  return false;
}

void Log::AddFileSink(const std::string& path) {
  auto sink = std::make_shared<FileSink>(path);
  std::string error;
  if (!sink->Open(&error)) {
    Logger()->warn("[Log] cannot open log file {}: {}", path, error);
    return;
  }
  sink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
  Logger()->sinks().push_back(sink);
}

void Log::Write(LogLevel level, std::string_view message) {
  Logger()->log(ToSpd(level), "{}", message);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<Line> lines;
  std::mutex linesMutex;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::lock_guard lock(linesMutex);
    lines.push_back({FromSpd(msg.level), std::string(msg.payload.begin(), msg.payload.end())});
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  sink_->set_level(spdlog::level::trace);
  Log::Logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = Log::Logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(sink_->linesMutex);
  return sink_->lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(sink_->linesMutex);
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(), [&](const Line& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

std::vector<std::string> LogCapture::Unexpected(const std::vector<std::string>& expected) const {
  std::lock_guard lock(sink_->linesMutex);
  std::vector<std::string> out;
  for (const auto& l : sink_->lines) {
    if (l.level < LogLevel::Warning) continue;
    bool known = std::any_of(expected.begin(), expected.end(),
                             [&](const std::string& e) { return l.text.find(e) != std::string::npos; });
    if (!known) out.push_back(l.text);
  }
  return out;
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->linesMutex);
  sink_->lines.clear();
}

}  // namespace vx
