#include "platform/storage/AssetReader.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vx {

void RWopsCloser::operator()(SDL_RWops* source) const {
  if (source) SDL_RWclose(source);
}

namespace {

std::string TooLarge(std::uint64_t size, std::size_t maxBytes) {
  return "too large (" + std::to_string(size) + " bytes, limit " + std::to_string(maxBytes) + ")";
}

// A read-only stream over a file descriptor we opened ourselves, so that the type check and
// the read see the same file (a name checked and then opened again could have been swapped).
int FdOf(SDL_RWops* rw) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(rw->hidden.unknown.data1));
}

Sint64 SDLCALL FdSize(SDL_RWops* rw) {
  struct stat st;
  if (::fstat(FdOf(rw), &st) != 0) return SDL_SetError("cannot stat: %s", std::strerror(errno));
  return st.st_size;
}

Sint64 SDLCALL FdSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  int how;
  switch (whence) {
    case RW_SEEK_SET: how = SEEK_SET; break;
    case RW_SEEK_CUR: how = SEEK_CUR; break;
    case RW_SEEK_END: how = SEEK_END; break;
    default: return SDL_SetError("unknown seek origin %d", whence);
  }
  const off_t at = ::lseek(FdOf(rw), static_cast<off_t>(offset), how);
  if (at < 0) return SDL_SetError("cannot seek: %s", std::strerror(errno));
  return at;
}

std::size_t SDLCALL FdRead(SDL_RWops* rw, void* ptr, std::size_t size, std::size_t count) {
  if (size == 0 || count == 0) return 0;
  count = std::min(count, SIZE_MAX / size);
  const std::size_t want = size * count;
  auto* out = static_cast<char*>(ptr);
  std::size_t done = 0;
  while (done < want) {
    const ssize_t n = ::read(FdOf(rw), out + done, want - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SDL_Error(SDL_EFREAD);
      break;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done / size;
}

std::size_t SDLCALL FdWrite(SDL_RWops*, const void*, std::size_t, std::size_t) {
  SDL_SetError("content files are read-only");
  return 0;
}

int SDLCALL FdClose(SDL_RWops* rw) {
  const int rc = ::close(FdOf(rw));
  SDL_FreeRW(rw);
  return rc == 0 ? 0 : -1;
}

AssetReader::PackedOpener& PackedOpenerSlot() {
  static AssetReader::PackedOpener opener;
  return opener;
}

// Nothing readable of that name on disk: SDL's own opening, which reaches an Android package's
// assets. `diskError` is why the disk said no.
RWopsPtr OpenPacked(const std::filesystem::path& path, std::size_t maxBytes, int diskError, std::string* error) {
  const auto& opener = PackedOpenerSlot();
  RWopsPtr source(opener ? opener(path) : SDL_RWFromFile(path.c_str(), "rb"));
  if (!source) {
    if (error) *error = diskError == ENOENT ? std::string("no such file") : std::strerror(diskError);
    return nullptr;
  }
  const Sint64 size = SDL_RWsize(source.get());
  if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) {
    if (error) *error = TooLarge(static_cast<std::uint64_t>(size), maxBytes);
    return nullptr;
  }
  return source;
}

}  // namespace

void AssetReader::SetPackedOpener(PackedOpener opener) { PackedOpenerSlot() = std::move(opener); }

RWopsPtr AssetReader::Open(const std::filesystem::path& path, std::size_t maxBytes,
                           std::string* error) {
  auto fail = [&](const std::string& reason) -> RWopsPtr {
    if (error) *error = reason;
    return nullptr;
  };
  // Non-blocking open: a FIFO or a device in a content file's place must not hold the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Whatever keeps the name on disk from being opened (missing, not permitted as `/config` is
    // on many phones, a file where a folder should be), the package may still hold it; only what
    // the disk did open and refuse (its type, its size) stays refused.
    return OpenPacked(path, maxBytes, errno, error);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(TooLarge(static_cast<std::uint64_t>(st.st_size), maxBytes));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    ::close(fd);
    return fail(SDL_GetError());
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = FdSize;
  rw->seek = FdSeek;
  rw->read = FdRead;
  rw->write = FdWrite;
  rw->close = FdClose;
  rw->hidden.unknown.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
  return RWopsPtr(rw);
}

std::optional<std::string> AssetReader::ReadAll(SDL_RWops& source, std::size_t maxBytes,
                                                std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (error) *error = reason;
    return std::nullopt;
  };
  const Sint64 size = SDL_RWsize(&source);
  const Sint64 at = SDL_RWtell(&source);
  std::size_t expected = 0;
  if (size >= 0 && at >= 0 && size >= at) {
    const auto left = static_cast<std::uint64_t>(size - at);
    if (left > maxBytes) return fail(TooLarge(left, maxBytes));
    expected = static_cast<std::size_t>(left);
  }
  const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
  // One byte past the expected end, so that a stream longer than it said is still caught.
  std::string text(std::min(cap, expected + 1), '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (text.size() > maxBytes) return fail("too large (limit " + std::to_string(maxBytes) + " bytes)");
      text.resize(std::min(cap, std::max<std::size_t>(text.size() * 2, 4096)));
    }
    const std::size_t n = SDL_RWread(&source, text.data() + used, 1, text.size() - used);
    if (n == 0) break;
    used += n;
  }
  if (used > maxBytes) return fail("too large (limit " + std::to_string(maxBytes) + " bytes)");
  text.resize(used);
  return text;
}

std::optional<std::string> AssetReader::Read(const std::filesystem::path& path,
                                             std::size_t maxBytes, std::string* error) {
  RWopsPtr source = Open(path, maxBytes, error);
  if (!source) return std::nullopt;
  return ReadAll(*source, maxBytes, error);
}

bool AssetReader::IsFile(const std::filesystem::path& path) {
  return Open(path, SIZE_MAX, nullptr) != nullptr;
}

}  // namespace vx
