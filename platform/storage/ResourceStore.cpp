#include "platform/storage/ResourceStore.h"

#include "platform/log/Log.h"
#include "platform/storage/AssetReader.h"

#include <SDL_image.h>

#include <algorithm>

namespace vx {

ResourceStore::ResourceStore() = default;

ResourceStore& ResourceStore::Instance() {
  static ResourceStore store;
  return store;
}

void ResourceStore::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  ClearCache();
}

void ResourceStore::ClearCache() {
  recent_.clear();
  entries_.clear();
  packageIndex_.reset();
}

void ResourceStore::ForgetMissing() {
  std::erase_if(entries_, [](const auto& e) { return e.second.missing && !e.second.recent; });
}

void ResourceStore::SetRecentBudget(std::size_t bytes, std::size_t count) {
  recentBytesBudget_ = bytes;
  recentCountBudget_ = count;
  TrimRecent();
}

std::size_t ResourceStore::LiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e.second.object.expired(); }));
}

void ResourceStore::Touch(Entries::iterator it, std::shared_ptr<void> object) {
  Entry& entry = it->second;
  // An asset the budget could never keep on its own is not listed at all.
  const bool fits = entry.bytes > 0 ? entry.bytes <= recentBytesBudget_ : recentCountBudget_ > 0;
  if (!fits) {
    if (entry.recent) {
      recent_.erase(entry.recentPos);
      entry.recent = false;
    }
    return;
  }
  if (entry.recent) {
    // A hit adds no memory, so the list is trimmed when something new is made.
    recent_.splice(recent_.begin(), recent_, entry.recentPos);
    return;
  }
  recent_.push_front(Recent{&entry, std::move(object)});
  entry.recentPos = recent_.begin();
  entry.recent = true;
  TrimRecent();
}

void ResourceStore::TrimRecent() {
  // Only what nobody else holds costs memory through this list, so only that is budgeted: the
  // newest that fit stay. Assets without a reported size are budgeted by count.
  std::size_t bytes = 0, unsized = 0;
  for (auto it = recent_.begin(); it != recent_.end();) {
    Entry* entry = it->entry;
    bool keep = true;
    if (it->hold.use_count() == 1) {
      if (entry->bytes > 0) {
        keep = bytes + entry->bytes <= recentBytesBudget_;
        if (keep) bytes += entry->bytes;
      } else {
        keep = unsized < recentCountBudget_;
        if (keep) ++unsized;
      }
    }
    if (keep) {
      ++it;
    } else {
      entry->recent = false;
      it = recent_.erase(it);
    }
  }
  while (recent_.size() > MaxRecentEntries) {
    recent_.back().entry->recent = false;
    recent_.pop_back();
  }
}

void ResourceStore::PruneExpired() {
  // Not while an asset is being made: its own entry has no object yet.
  if (loading_ > 0 || entries_.size() < pruneAt_) return;
  std::erase_if(entries_, [](const auto& e) { return !e.second.missing && !e.second.recent && e.second.object.expired(); });
  pruneAt_ = std::max<std::size_t>(256, entries_.size() * 2);
}

std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view name) const {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::filesystem::path rel(name);
  for (const auto& part : rel) {
    if (part == ".." || part == ".") return std::nullopt;
  }
  return root_ / rel;
}

bool ResourceStore::Exists(std::string_view name) const {
  auto p = Resolve(name);
  return p && AssetReader::IsFile(*p);
}

std::optional<std::string> ResourceStore::ReadText(std::string_view name) const {
  auto p = Resolve(name);
  if (!p) return std::nullopt;
  // Bounded and never blocking: content is ours, but a broken install must not hang the game.
  return AssetReader::Read(*p, MaxAssetBytes, nullptr);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::ReadBytes(std::string_view name) const {
  auto text = ReadText(name);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<Bitmap> ResourceStore::LoadImage(std::string_view name) const {
  // Read whole through the content reader first: one read per picture instead of the decoder's
  // many small ones, and the decoder never sees more than the size limit, even of a file that
  // grows while it is read.
  auto bytes = ReadText(name);
  if (!bytes) return std::nullopt;
  SDL_Surface* loaded =
      IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Bitmap img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.pixels.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < img.height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(row, row + img.width * 4, img.pixels.begin() + static_cast<std::ptrdiff_t>(y) * img.width * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

std::vector<std::string> ResourceStore::List(std::string_view folder, std::string_view ext) const {
  std::vector<std::string> out;
  auto dir = Resolve(folder);
  if (!dir) return out;
  std::error_code ec;
  if (std::filesystem::is_directory(*dir, ec)) {
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const auto& path = entry.path();
      if (path.extension() != ext) continue;
      out.push_back(std::string(folder) + "/" + path.stem().string());
    }
  } else {
    const std::string prefix = std::string(folder) + "/";
    for (const std::string& file : PackageIndex()) {
      if (!file.starts_with(prefix)) continue;
      const std::filesystem::path rest(file.substr(prefix.size()));
      if (file.find('/', prefix.size()) != std::string::npos || rest.extension() != ext) continue;
      out.push_back(prefix + rest.stem().string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

const std::vector<std::string>& ResourceStore::PackageIndex() const {
  if (packageIndex_) return *packageIndex_;
  packageIndex_.emplace();
  // Content unpacked on disk has no index: a folder missing there is simply empty.
  auto path = Resolve(PackageIndexName);
  if (!path || !AssetReader::IsFile(*path)) return *packageIndex_;
  std::string error;
  auto text = AssetReader::Read(*path, MaxPackageIndexBytes, &error);
  if (!text) {
    Log::Warning("[Resources] cannot read {}: {}", PackageIndexName, error);
    return *packageIndex_;
  }
  std::string_view rest(*text);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Lines are names like any other: one that could reach outside the store is dropped.
    if (!line.empty() && Resolve(line)) packageIndex_->emplace_back(line);
  }
  return *packageIndex_;
}

void ResourceStore::RegisterTemplate(std::string name, Builder builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool ResourceStore::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* ResourceStore::Instantiate(std::string_view name, GameObject* parent) const {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Log::Error("[Resources] no template named {}", name);
    return nullptr;
  }
  return it->second(parent);
}

}  // namespace vx
