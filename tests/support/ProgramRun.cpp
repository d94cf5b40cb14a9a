#include "support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

namespace vx::test {

std::string GameBinary() { return std::string(VEXALOO_BINARY_DIR) + "/vexaloo"; }

ProgramResult RunProgram(const std::string& command, double deadlineSeconds) {
  ProgramResult r;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return r;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return r;
  }
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(fds[1], STDOUT_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    const int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // also from here, so the group exists whichever side runs first
  ::close(fds[1]);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(deadlineSeconds);
  auto killAt = Clock::time_point::max();
  std::array<char, 4096> buf{};
  bool open = true;
  int raw = 0;
  for (;;) {
    const auto now = Clock::now();
    if (!r.timedOut && now >= deadline) {
      r.timedOut = true;
      ::kill(-pid, SIGTERM);
      killAt = now + std::chrono::seconds(2);
    }
    if (now >= killAt) {
      ::kill(-pid, SIGKILL);
      killAt = Clock::time_point::max();
    }
    if (open) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        const ssize_t n = ::read(fds[0], buf.data(), buf.size());
        if (n > 0) r.output.append(buf.data(), static_cast<std::size_t>(n));
        if (n == 0 || (n < 0 && errno != EINTR)) open = false;
      }
      continue;
    }
    // Every writer has closed its end; the program may still be finishing.
    if (::waitpid(pid, &raw, WNOHANG) == pid) break;
    ::usleep(20000);
  }
  ::close(fds[0]);
  // Children the shell left behind go with their group.
  ::kill(-pid, SIGKILL);
  r.status = WIFEXITED(raw) && !r.timedOut ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace vx::test
