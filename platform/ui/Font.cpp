#include "platform/ui/Font.h"

#include "platform/log/Log.h"
#include "platform/storage/AssetReader.h"
#include "platform/storage/ResourceStore.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>

namespace vx {

struct Font::Entry {
  std::map<std::pair<int, bool>, TTF_Font*> handles;
  /// The font file, read once: every size opens its face from these bytes, which outlive them.
  std::string bytes;
  bool unreadable = false;
};

namespace {
bool EnsureTtf() {
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error("[Text] SDL_ttf failed to start: {}", TTF_GetError());
    return false;
  }();
  return ok;
}
std::shared_ptr<Font>& DefaultSlot() {
  static std::shared_ptr<Font> font;
  return font;
}
std::map<std::string, std::shared_ptr<Font>, std::less<>>& PathCache() {
  static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
  return cache;
}
constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Far above any font the game ships or a system has (DejaVuSans is 0.7 MB).
constexpr std::size_t kMaxFontBytes = std::size_t{32} << 20;
}  // namespace

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() {
  // TTF may have been shut down by then at process exit; the handles die with the process.
  if (entries_ && TTF_WasInit()) {
    for (auto& [key, f] : entries_->handles) TTF_CloseFont(f);
  }
}

std::shared_ptr<Font> Font::LoadResource(std::string_view name) {
  auto& store = ResourceStore::Instance();
  for (const char* ext : {".ttf", ".otf", ""}) {
    const std::string file = std::string(name) + ext;
    if (store.Exists(file)) {
      return std::make_shared<Font>(store.Resolve(file)->string());
    }
  }
  Log::Warning("[Text] missing font '{}'", name);
  return nullptr;
}

std::shared_ptr<Font> Font::Load(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return Default();
  const std::filesystem::path p{std::string(nameOrPath)};
  if (p.is_absolute()) {
    auto& cache = PathCache();
    if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
    std::shared_ptr<Font> f;
    if (AssetReader::IsFile(p)) {
      f = std::make_shared<Font>(p.string());
    } else {
      Log::Warning("[Text] missing font file {}", p.string());
    }
    cache.emplace(std::string(nameOrPath), f);
    return f;
  }
  return ResourceStore::Instance().Load<Font>(nameOrPath);
}

std::shared_ptr<Font> Font::Default() {
  auto& slot = DefaultSlot();
  if (slot) return slot;
  auto& store = ResourceStore::Instance();
  for (const char* ext : {".ttf", ".otf"}) {
    const auto names = store.List("Fonts", ext);
    if (!names.empty()) {
      if (auto path = store.Resolve(names.front() + ext)) {
        slot = std::make_shared<Font>(path->string());
        return slot;
      }
    }
  }
  if (AssetReader::IsFile(kSystemFallback)) slot = std::make_shared<Font>(kSystemFallback);
  return slot;
}

void Font::SetDefault(std::shared_ptr<Font> font) { DefaultSlot() = std::move(font); }

TTF_Font* Font::Handle(int pixelSize, bool bold) {
  if (!EnsureTtf()) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  if (!entries_) entries_ = std::make_unique<Entry>();
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = entries_->handles.find(key); it != entries_->handles.end()) return it->second;
  if (entries_->bytes.empty() && !entries_->unreadable) {
    std::string error;
    if (auto bytes = AssetReader::Read(path_, kMaxFontBytes, &error); bytes && !bytes->empty()) {
      entries_->bytes = std::move(*bytes);
    } else {
      entries_->unreadable = true;
      Log::Warning("[Text] cannot read {}: {}", path_, bytes ? "empty file" : error);
    }
  }
  if (entries_->unreadable) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(entries_->bytes.data(), static_cast<int>(entries_->bytes.size()));
  TTF_Font* f = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
  if (!f) {
    Log::Warning("[Text] cannot open {}: {}", path_, TTF_GetError());
  } else if (bold) {
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  entries_->handles.emplace(key, f);
  return f;
}

}  // namespace vx
