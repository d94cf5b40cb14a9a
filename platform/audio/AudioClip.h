#pragma once
// A sound loaded from the resource store. Back ends derive their own clip type to hold the
// decoded data; the base keeps what every back end knows: the name and the length.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class AudioClip {
 public:
  AudioClip(std::string name, double length) : name_(std::move(name)), length_(length) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The file name without folder and extension ("Pop" for "Sounds/Pop").
  const std::string& name() const { return name_; }
  /// Seconds; 0 when the file's header did not say.
  double length() const { return length_; }

 private:
  std::string name_;
  double length_;
};

/// A clip's file in the resource store: `resourceName` + ".ogg", else + ".wav".
struct ClipFile {
  std::string resource;  ///< "Sounds/Pop.ogg"
  std::string name;      ///< "Pop"
};
std::optional<ClipFile> FindClipFile(std::string_view resourceName);

/// Length in seconds read from a WAV or Ogg Vorbis file's headers, without decoding; nothing
/// for another format or a damaged header.
std::optional<double> ReadClipLength(const std::vector<std::uint8_t>& bytes);

}  // namespace vx
