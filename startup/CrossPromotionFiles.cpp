#include "startup/CrossPromotionFiles.h"

#include "core/PrefKeys.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "services/CrossPromotionInfo.h"
#include "startup/LoadingCanvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

namespace vx {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVideo = ".mp4";
constexpr std::string_view kAside = ".corrupt-";
/// The data folder holds a handful of files; a listing past this is not ours to walk.
constexpr int kMaxEntries = 4096;

/// The video a data-folder file belongs to: the name itself for a video, the video's name for a
/// copy of it set aside; empty for anything else.
std::string VideoOf(const std::string& name) {
  const auto aside = name.find(std::string(kVideo) + std::string(kAside));
  if (aside != std::string::npos) return name.substr(0, aside + kVideo.size());
  if (name.size() > kVideo.size() && name.ends_with(kVideo)) return name;
  return {};
}

}  // namespace

std::uint64_t CrossPromotionFiles::AddressHash(std::string_view address) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : address) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::vector<std::uint64_t> CrossPromotionFiles::Remembered() {
  // The preference is outside data: only whole 16-digit hexadecimal entries count.
  const std::string text = Prefs::GetString(PrefKey::CrossPromotionUnplayable);
  std::vector<std::uint64_t> out;
  std::size_t at = 0;
  while (at <= text.size() && out.size() < MaxRemembered) {
    const std::size_t end = std::min(text.find(',', at), text.size());
    const std::string_view entry(text.data() + at, end - at);
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value, 16);
    if (entry.size() == 16 && ec == std::errc() && ptr == entry.data() + entry.size()) out.push_back(value);
    at = end + 1;
  }
  return out;
}

void CrossPromotionFiles::Store(const std::vector<std::uint64_t>& hashes) {
  std::string text;
  for (const std::uint64_t h : hashes) {
    if (!text.empty()) text += ',';
    text += fmt::format("{:016x}", h);
  }
  if (text != Prefs::GetString(PrefKey::CrossPromotionUnplayable)) Prefs::SetString(PrefKey::CrossPromotionUnplayable, text);
}

void CrossPromotionFiles::RememberUnplayable(std::string_view address) {
  if (address.empty()) return;
  auto hashes = Remembered();
  const std::uint64_t h = AddressHash(address);
  if (std::find(hashes.begin(), hashes.end(), h) != hashes.end()) return;
  hashes.push_back(h);
  if (hashes.size() > MaxRemembered) hashes.erase(hashes.begin());
  Store(hashes);
  Log::Info("CrossPromo: the creative does not play; it is not fetched again while the remote values name it");
}

bool CrossPromotionFiles::IsUnplayable(std::string_view address) {
  const auto hashes = Remembered();
  return !address.empty() && std::find(hashes.begin(), hashes.end(), AddressHash(address)) != hashes.end();
}

void CrossPromotionFiles::Prune(const VideoInfo& info, const fs::path& folder) {
  std::set<std::uint64_t> named;
  std::set<std::string> videos;
  for (const auto& game : info.games) {
    for (const auto& creative : game.creatives) {
      if (creative.file.empty()) continue;
      named.insert(AddressHash(creative.file));
      videos.insert(LoadingCanvas::CrossPromotionFileNameFor(creative.file));
    }
  }
  auto hashes = Remembered();
  std::erase_if(hashes, [&](std::uint64_t h) { return !named.contains(h); });
  Store(hashes);

  if (folder.empty()) return;
  // Listed first, removed after: the listing is not changed under its own feet.
  std::vector<fs::path> stale;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (int seen = 0; !ec && it != fs::directory_iterator() && seen < kMaxEntries; it.increment(ec), ++seen) {
    const std::string video = VideoOf(it->path().filename().string());
    if (video.empty() || videos.contains(video)) continue;
    std::error_code kind;
    if (fs::is_regular_file(fs::symlink_status(it->path(), kind)) && !kind) stale.push_back(it->path());
  }
  if (ec) Log::Warning("CrossPromo: could not list the data folder: {}", ec.message());
  // Names are not logged: a creative's file is named after its download token.
  int removed = 0;
  for (const auto& path : stale) {
    std::error_code failed;
    if (fs::remove(path, failed)) {
      ++removed;
    } else if (failed) {
      Log::Warning("CrossPromo: could not remove a video no longer named: {}", failed.message());
    }
  }
  if (removed > 0) Log::Info("CrossPromo: removed {} video file(s) the remote values no longer name", removed);
}

}  // namespace vx
