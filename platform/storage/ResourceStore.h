#pragma once
// The read-only, name-addressed store of content shipped with the game (assets/). Names are
// relative paths with "/" between folders; "..", absolute paths and backslashes are refused so
// that a name from data can never reach outside the store.
#include "platform/storage/Bitmap.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace vx {

class GameObject;

class ResourceStore {
 public:
  static ResourceStore& Instance();

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }

  /// Path of `name` inside the store, or nothing for a refused name.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;
  bool Exists(std::string_view name) const;
  std::optional<std::string> ReadText(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;
  /// Decodes a PNG (or any format SDL2_image reads) to RGBA.
  std::optional<Bitmap> LoadImage(std::string_view name) const;
  /// Names (without extension, relative to the store) of the files in `folder` ending in `ext`
  /// (".json"), sorted.
  std::vector<std::string> List(std::string_view folder, std::string_view ext) const;

  /// Cached typed load: T provides `static std::shared_ptr<T> LoadResource(std::string_view)`.
  /// A missing asset is cached as missing too.
  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(name));
    auto it = cache_.find(key);
    if (it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> loaded = T::LoadResource(name);
    cache_[key] = loaded;
    return loaded;
  }
  void ClearCache() { cache_.clear(); }

  // ---- Templates: objects built by registered code, instantiated by name ----
  using Builder = std::function<GameObject*(GameObject* parent)>;
  void RegisterTemplate(std::string name, Builder builder);
  bool HasTemplate(std::string_view name) const;
  /// Builds the template under `parent`; null (and a log line) when no such template exists.
  GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr) const;

 private:
  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::map<std::string, Builder, std::less<>> templates_;
};

}  // namespace vx
