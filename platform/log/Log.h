#pragma once
// The one log facade of the game. Everything logs through here so that tests can capture lines
// and the program can choose console and file sinks at start-up.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Off };

namespace Log {

std::shared_ptr<spdlog::logger>& Logger();
void SetLevel(LogLevel level);
/// Threshold of the console sink alone (captures and files keep the logger's level).
void SetConsoleLevel(LogLevel level);
/// Parses "trace", "debug", "info", "warning"/"warn", "error", "off"; false when unknown.
bool ParseLevel(std::string_view text, LogLevel& out);
/// Adds a plain-text file sink beside the console sink: appended whole lines, the file rotated
/// by size (path.1 ... path.3 kept, each at most 1 MiB). A path that is no regular file is refused
/// with a warning.
void AddFileSink(const std::string& path);
void Write(LogLevel level, std::string_view message);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... args) {
  Logger()->info(f, std::forward<A>(args)...);
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... args) {
  Logger()->warn(f, std::forward<A>(args)...);
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) {
  Logger()->error(f, std::forward<A>(args)...);
}
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... args) {
  Logger()->debug(f, std::forward<A>(args)...);
}

}  // namespace Log

/// Records every line logged while it lives; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  /// True when some line contains `text`.
  bool Contains(std::string_view text) const;
  /// Number of lines that contain `text`.
  int Count(std::string_view text) const;
  /// Lines at warning level or above that contain none of `expected`.
  std::vector<std::string> Unexpected(const std::vector<std::string>& expected) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace vx
