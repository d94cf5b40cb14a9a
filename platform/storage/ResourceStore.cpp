#include "platform/storage/ResourceStore.h"

#include "platform/log/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vx {

ResourceStore& ResourceStore::Instance() {
  static ResourceStore store;
  return store;
}

void ResourceStore::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  cache_.clear();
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
  std::error_code ec;
  return p && std::filesystem::is_regular_file(*p, ec);
}

std::optional<std::string> ResourceStore::ReadText(std::string_view name) const {
  auto p = Resolve(name);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::vector<std::uint8_t>> ResourceStore::ReadBytes(std::string_view name) const {
  auto text = ReadText(name);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<Bitmap> ResourceStore::LoadImage(std::string_view name) const {
  auto p = Resolve(name);
  if (!p) return std::nullopt;
  SDL_Surface* loaded = IMG_Load(p->c_str());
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
  std::error_code ec;
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const auto& path = entry.path();
    if (path.extension() != ext) continue;
    out.push_back(std::string(folder) + "/" + path.stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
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
