#include "platform/audio/AudioClip.h"

#include "platform/storage/ResourceStore.h"

#include <cstring>

namespace vx {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint64_t Le64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(Le32(p)) | static_cast<std::uint64_t>(Le32(p + 4)) << 32;
}

std::optional<double> WavLength(const std::vector<std::uint8_t>& b) {
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = Le32(&b[at + 4]);
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
      byteRate = Le32(&b[at + 8 + 8]);
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      return static_cast<double>(size) / byteRate;
    }
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<double> VorbisLength(const std::vector<std::uint8_t>& b) {
  // The identification header opens the first page's packet: 0x01 "vorbis", version, channels,
  // sample rate. The last page's granule position is the total number of samples.
  if (b.size() < 28) return std::nullopt;
  const std::size_t segments = b[26];
  const std::size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
    return std::nullopt;
  }
  const std::uint32_t rate = Le32(&b[packet + 12]);
  if (rate == 0) return std::nullopt;
  for (std::size_t at = b.size() - 14; at > 0; --at) {
    if (std::memcmp(&b[at], "OggS", 4) == 0) {
      const std::uint64_t granule = Le64(&b[at + 6]);
      return static_cast<double>(granule) / rate;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ClipFile> FindClipFile(std::string_view resourceName) {
  auto& store = ResourceStore::Instance();
  for (const char* ext : {".ogg", ".wav"}) {
    std::string resource = std::string(resourceName) + ext;
    if (store.Exists(resource)) {
      const auto slash = resourceName.rfind('/');
      std::string name(slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1));
      return ClipFile{std::move(resource), std::move(name)};
    }
  }
  return std::nullopt;
}

std::optional<double> ReadClipLength(const std::vector<std::uint8_t>& b) {
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(&b[8], "WAVE", 4) == 0) {
    return WavLength(b);
  }
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return VorbisLength(b);
  return std::nullopt;
}

}  // namespace vx
