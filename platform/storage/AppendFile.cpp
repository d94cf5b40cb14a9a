#include "platform/storage/AppendFile.h"

#include "platform/storage/FreeSpace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vx {

namespace fs = std::filesystem;

AppendFile::AppendFile(fs::path path, std::size_t maxBytes, int keep)
    : path_(std::move(path)), maxBytes_(maxBytes), keep_(keep < 0 ? 0 : keep) {}

AppendFile::~AppendFile() {
  if (fd_ >= 0) ::close(fd_);
}

fs::path AppendFile::Rotated(const fs::path& path, int n) {
  fs::path p = path;
  p += "." + std::to_string(n);
  return p;
}

int AppendFile::OpenForAppend(const fs::path& path, std::string* error) {
  // A link in the file's place could send the lines anywhere (outside the data folder): refused.
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = errno == ELOOP ? "a symbolic link, not followed" : std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = "not a regular file";
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool AppendFile::Open(std::string* error) {
  if (fd_ >= 0) return true;
  fd_ = OpenForAppend(path_, error);
  if (fd_ < 0) return false;
  // A process killed in the middle of a record left it without its end of line: end it, so the
  // torn record keeps its bytes on a line of its own and the next one starts a line.
  struct stat st;
  char last = '\n';
  if (::fstat(fd_, &st) == 0 && st.st_size > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n') {
    if (::write(fd_, "\n", 1) != 1 && ::ftruncate(fd_, st.st_size) != 0) {
      ::close(fd_);
      fd_ = -1;
      if (error) *error = std::strerror(errno);
      return false;
    }
  }
  return true;
}

void AppendFile::Rotate() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (keep_ == 0) {
    ::unlink(path_.c_str());
    return;
  }
  ::unlink(Rotated(path_, keep_).c_str());
  for (int n = keep_ - 1; n >= 1; --n) ::rename(Rotated(path_, n).c_str(), Rotated(path_, n + 1).c_str());
  ::rename(path_.c_str(), Rotated(path_, 1).c_str());
}

bool AppendFile::HasRoom(std::size_t bytes) {
  const fs::path folder = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
  const auto free = FreeSpace::Available(folder);
  // Unknown free space never stops a record.
  const bool room = !free || *free >= (paused_ ? ResumeBytes : ReserveBytes) + bytes;
  const bool wasPaused = paused_;
  paused_ = !room;
  if (paused_ != wasPaused && notice_) {
    const std::string line = notice_(Pause{paused_, free.value_or(0), dropped_});
    if (!line.empty()) Write(line, nullptr);
  }
  dropped_ = paused_ ? dropped_ + 1 : 0;
  return room;
}

bool AppendFile::Append(std::string_view record, std::string* error) {
  if (!HasRoom(record.size())) {
    if (error) *error = "paused while the disk is nearly full";
    return false;
  }
  return Write(record, error);
}

bool AppendFile::Write(std::string_view record, std::string* error) {
  if (!Open(error)) return false;
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // Someone may have moved the file away (a rotation by another writer): follow the name.
  struct stat named;
  if (::lstat(path_.c_str(), &named) != 0 || named.st_ino != st.st_ino || named.st_dev != st.st_dev) {
    ::close(fd_);
    fd_ = -1;
    if (!Open(error) || ::fstat(fd_, &st) != 0) return false;
  }
  auto size = static_cast<std::size_t>(st.st_size);
  if (size > 0 && size + record.size() > maxBytes_) {
    Rotate();
    if (!Open(error)) return false;
    size = 0;
  }
  const char* p = record.data();
  std::size_t left = record.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::strerror(errno);
      // Cut the partial record off so the next one starts on a line of its own.
      if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        ::close(fd_);
        fd_ = -1;
      }
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace vx
