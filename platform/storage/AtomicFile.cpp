#include "platform/storage/AtomicFile.h"

#include "platform/storage/BrowserStorage.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

namespace {

std::string Errno() { return std::strerror(errno); }

fs::path FolderOf(const fs::path& path) {
  fs::path dir = path.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

std::string TempPrefix(const fs::path& path) { return "." + path.filename().string() + ".tmp-"; }

// A name no other save of this process uses; the pid keeps concurrent processes apart.
fs::path TempName(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  return FolderOf(path) /
         (TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// Opens a new temporary for writing; retries when a stale file from a reused pid has the name.
int OpenTemp(const fs::path& path, fs::path& tempOut) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    tempOut = TempName(path);
    int fd = ::open(tempOut.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes, flushes and closes; on failure errno holds the cause and the fd is closed.
bool WriteFlushClose(int fd, std::string_view bytes) {
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = saved;
  return ok;
}

bool SyncFolder(const fs::path& dir) {
#ifdef __EMSCRIPTEN__
  // A browser's data folder is in memory: durable means copied to the browser's store.
  (void)dir;
  BrowserStorage::Persist();
  return true;
#else
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#endif
}

bool CopyInto(const fs::path& from, int toFd) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    ::close(toFd);
    return false;
  }
  std::string buffer;
  char chunk[65536];
  ssize_t n;
  while ((n = ::read(in, chunk, sizeof chunk)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(in);
      ::close(toFd);
      errno = saved;
      return false;
    }
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(in);
  return WriteFlushClose(toFd, buffer);
}

// Makes `path`.bak name the current content of `path`. A hard link costs no copy and keeps `path`
// in place; where links are not supported the content is copied into a flushed temporary. Either
// way the backup appears by rename, so it is never half-written.
bool KeepBackup(const fs::path& path, std::string& reason) {
  fs::path temp;
  bool linked = false;
  for (int attempt = 0; attempt < 8 && !linked; ++attempt) {
    temp = TempName(path);
    if (::link(path.c_str(), temp.c_str()) == 0) {
      linked = true;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (!linked) {
    int fd = OpenTemp(path, temp);
    if (fd < 0 || !CopyInto(path, fd)) {
      reason = "cannot copy it: " + Errno();
      if (fd >= 0) ::unlink(temp.c_str());
      return false;
    }
  }
  fs::path backup = BackupPath(path);
  bool ok = ::rename(temp.c_str(), backup.c_str()) == 0;
  if (!ok) reason = "cannot rename it to " + backup.string() + ": " + Errno();
  // When the backup already is a link to the same file, rename succeeds and leaves both names.
  ::unlink(temp.c_str());
  return ok;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

bool Exists(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

fs::path BackupPath(const fs::path& path) {
  fs::path backup = path;
  backup += ".bak";
  return backup;
}

bool WriteFileDurable(const fs::path& path, std::string_view bytes, bool keepBackup) {
  auto fail = [&](const std::string& reason) {
    Log::Error("[Storage] cannot save {}: {}", path.string(), reason);
    return false;
  };

  const fs::path dir = FolderOf(path);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create folder " + dir.string() + ": " + ec.message());

  struct stat st;
  bool present = ::stat(path.c_str(), &st) == 0;
  if (present && !S_ISREG(st.st_mode)) return fail("it is not a regular file");

  fs::path temp;
  int fd = OpenTemp(path, temp);
  if (fd < 0) return fail("cannot create a temporary file: " + Errno());
  // The new file takes over the old one's permissions (a private file stays private).
  if (present) ::fchmod(fd, st.st_mode & 07777);
  if (!WriteFlushClose(fd, bytes)) {
    std::string reason = "cannot write the temporary file: " + Errno();
    ::unlink(temp.c_str());
    return fail(reason);
  }

  if (keepBackup && present) {
    std::string reason;
    // A missing backup costs only the fallback copy; the new content is still worth saving.
    if (!KeepBackup(path, reason))
      Log::Warning("[Storage] no backup of {}: {}", path.string(), reason);
  }

  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string reason = "cannot replace it: " + Errno();
    ::unlink(temp.c_str());
    return fail(reason);
  }
  if (!SyncFolder(dir))
    Log::Warning("[Storage] cannot flush folder {}: {}", dir.string(), Errno());
  return true;
}

std::optional<std::string> ReadFileBounded(const fs::path& path, std::size_t maxBytes,
                                           std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (error) *error = reason;
    return std::nullopt;
  };
  // Non-blocking open: a FIFO or a device in the file's place must not hold the start for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(Errno());
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto tooLarge = [&](std::uint64_t size) {
    ::close(fd);
    return fail("too large (" + std::to_string(size) + " bytes, limit " + std::to_string(maxBytes) +
                ")");
  };
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return tooLarge(static_cast<std::uint64_t>(st.st_size));

  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t used = 0;
  const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
  // Read one byte past the limit so that a file growing while we read is still caught.
  for (;;) {
    if (used == text.size()) {
      if (text.size() > maxBytes) return tooLarge(text.size());
      text.resize(std::min(cap, std::max<std::size_t>(text.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string reason = Errno();
      ::close(fd);
      return fail(reason);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (used > maxBytes) return fail("too large (limit " + std::to_string(maxBytes) + " bytes)");
  text.resize(used);
  return text;
}

namespace {

constexpr std::string_view kAsideMark = ".corrupt-";

// "<name>.corrupt-<UTC time>[-n]" beside `path`, not yet taken; empty when none is free.
fs::path AsideName(const fs::path& path) {
  const std::string base = path.filename().string() + std::string(kAsideMark) + UtcStamp();
  fs::path target = FolderOf(path) / base;
  for (int n = 1; Exists(target); ++n) {
    if (n > 1000) return {};
    target = FolderOf(path) / (base + "-" + std::to_string(n));
  }
  return target;
}

// A file set aside: the name it had, the time stamp and number its name ends with, the bytes it
// holds, and its inode's change time (set by the rename or the copy that put it aside), which
// orders the files of one second.
struct AsideEntry {
  fs::path path;
  std::string base;
  std::string stamp;
  long n = 0;
  std::uintmax_t bytes = 0;
  std::int64_t changedNs = 0;
};

bool Older(const AsideEntry& a, const AsideEntry& b) {
  if (a.stamp != b.stamp) return a.stamp < b.stamp;
  if (a.changedNs != b.changedNs) return a.changedNs < b.changedNs;
  return a.n < b.n;
}

std::vector<AsideEntry> AsideEntries(const fs::path& dir) {
  std::vector<AsideEntry> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto mark = name.rfind(kAsideMark);
    if (mark == std::string::npos || mark == 0) continue;
    AsideEntry e;
    e.path = it->path();
    e.base = name.substr(0, mark);
    e.stamp = name.substr(mark + kAsideMark.size());
    if (const auto dash = e.stamp.find('-'); dash != std::string::npos) {
      const char* first = e.stamp.data() + dash + 1;
      const char* last = e.stamp.data() + e.stamp.size();
      if (std::from_chars(first, last, e.n).ptr != last) e.n = 0;
      e.stamp.resize(dash);
    }
    struct stat st;
    // Only a regular file's bytes count; a FIFO or a link set aside holds none of the disk.
    if (::lstat(e.path.c_str(), &st) == 0) {
      if (S_ISREG(st.st_mode)) e.bytes = static_cast<std::uintmax_t>(st.st_size);
      e.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Cuts a regular file set aside to its first AsideMaxBytes; bytes another name still shares
// (a hard link) are left whole.
void BoundAside(const fs::path& target) {
  // Looked at first, so a FIFO or a device set aside is never opened.
  struct stat named;
  if (::lstat(target.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
      static_cast<std::uintmax_t>(named.st_size) <= AsideMaxBytes)
    return;
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
      static_cast<std::uintmax_t>(st.st_size) > AsideMaxBytes) {
    if (::ftruncate(fd, static_cast<off_t>(AsideMaxBytes)) == 0) {
      ::fsync(fd);
      Log::Info("[Storage] kept the first {} bytes of {} ({} bytes)", AsideMaxBytes, target.filename().string(),
                   static_cast<std::uintmax_t>(st.st_size));
    }
  }
  ::close(fd);
}

// Removes the oldest files set aside in the folder of `kept` (which stays) beyond the bounds.
void PruneAside(const fs::path& kept) {
  std::vector<AsideEntry> entries = AsideEntries(FolderOf(kept));
  std::sort(entries.begin(), entries.end(), [](const AsideEntry& a, const AsideEntry& b) { return Older(b, a); });
  // The one just made stays and counts among the newest of its name, even when the clock went
  // back and its time stamp is older than theirs.
  std::map<std::string, int> seen;
  for (const AsideEntry& e : entries)
    if (e.path == kept) seen[e.base] = 1;
  std::vector<AsideEntry> left;
  std::vector<fs::path> removed;
  for (AsideEntry& e : entries) {
    if (e.path == kept || seen[e.base]++ < AsideKeepPerFile) {
      left.push_back(std::move(e));
    } else {
      removed.push_back(e.path);
    }
  }
  std::uintmax_t total = 0;
  for (const AsideEntry& e : left) total += e.bytes;
  // `left` runs newest first: drop from its end while the folder holds too much.
  for (auto it = left.rbegin(); it != left.rend() && total > AsideMaxTotalBytes; ++it) {
    if (it->path == kept) continue;
    total -= it->bytes;
    removed.push_back(it->path);
  }
  for (const fs::path& p : removed) {
    if (::unlink(p.c_str()) == 0) {
      Log::Info("[Storage] removed {}: older files set aside are kept within bounds", p.filename().string());
    } else {
      Log::Warning("[Storage] cannot remove {}: {}", p.string(), Errno());
    }
  }
}

}  // namespace

fs::path MoveAside(const fs::path& path) {
  fs::path target = AsideName(path);
  if (target.empty()) {
    Log::Error("[Storage] cannot move {} aside: no free name", path.string());
    return {};
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Log::Error("[Storage] cannot move {} aside: {}", path.string(), Errno());
    return {};
  }
  BoundAside(target);
  SyncFolder(FolderOf(path));
  PruneAside(target);
  return target;
}

fs::path CopyAside(const fs::path& path, std::string_view bytes) {
  fs::path target = AsideName(path);
  if (target.empty()) {
    Log::Error("[Storage] cannot keep a copy of {}: no free name", path.string());
    return {};
  }
  if (!WriteFileDurable(target, bytes.substr(0, std::min<std::uintmax_t>(bytes.size(), AsideMaxBytes)), false))
    return {};
  PruneAside(target);
  return target;
}

bool MakeFolder(const fs::path& dir, std::string_view tag) {
  struct stat st;
  if (::lstat(dir.c_str(), &st) == 0) {
    struct stat target;
    if (S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && ::stat(dir.c_str(), &target) == 0 && S_ISDIR(target.st_mode)))
      return true;
    const fs::path aside = MoveAside(dir);
    if (aside.empty()) {
      Log::Error("{} {} is not a folder and cannot be moved aside", tag, dir.string());
      return false;
    }
    Log::Error("{} {} was not a folder; moved it to {}", tag, dir.string(), aside.filename().string());
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Log::Error("{} cannot create folder {}: {}", tag, dir.string(), ec.message());
    return false;
  }
  return true;
}

namespace {

// The process that wrote a temporary ("<prefix><pid>-<n>"); 0 when the name does not say.
pid_t WriterOf(std::string_view rest) {
  long pid = 0;
  const auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (err != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '-') return 0;
  return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

// Whether the temporary may still be another process's save in flight.
bool MayBeInFlight(const fs::path& temp, pid_t writer) {
  if (writer == 0 || writer == ::getpid()) return false;
  if (::kill(writer, 0) != 0 && errno == ESRCH) return false;
  // A save takes moments; an old temporary belongs to a process whose number was reused.
  struct stat st;
  if (::lstat(temp.c_str(), &st) != 0) return false;
  return std::time(nullptr) - st.st_mtime < 3600;
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& path) {
  const std::string prefix = TempPrefix(path);
  std::error_code ec;
  for (auto it = fs::directory_iterator(FolderOf(path), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (MayBeInFlight(it->path(), WriterOf(std::string_view(name).substr(prefix.size())))) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

LoadResult LoadDurable(const fs::path& path, std::size_t maxBytes, std::string_view tag,
                       const std::function<bool(std::string_view, std::string*)>& accept) {
  LoadResult result;
  RemoveStaleTemporaries(path);

  auto usable = [&](const fs::path& file, std::string& text, std::string& reason) {
    auto read = ReadFileBounded(file, maxBytes, &reason);
    if (!read) return false;
    text = std::move(*read);
    return accept(text, &reason);
  };

  std::string text, reason;
  if (Exists(path)) {
    if (usable(path, text, reason)) {
      result.source = LoadSource::Main;
      return result;
    }
    result.damaged = true;
    fs::path aside = MoveAside(path);
    if (aside.empty()) {
      result.blocked = true;
      Log::Error("{} cannot read {}: {}; left in place", tag, path.string(), reason);
    } else {
      Log::Error("{} cannot read {}: {}; moved it to {}", tag, path.string(), reason,
                 aside.filename().string());
    }
  }

  const fs::path backup = BackupPath(path);
  if (!Exists(backup)) return result;
  if (usable(backup, text, reason)) {
    result.source = LoadSource::Backup;
    Log::Warning("{} restored {} from {}", tag, path.string(), backup.filename().string());
    if (!result.blocked) WriteFileDurable(path, text, false);
    return result;
  }
  result.damaged = true;
  fs::path aside = MoveAside(backup);
  Log::Error("{} cannot read backup {}: {}{}", tag, backup.string(), reason,
             aside.empty() ? std::string() : "; moved it to " + aside.filename().string());
  return result;
}

}  // namespace vx
