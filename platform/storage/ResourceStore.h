#pragma once
// The read-only, name-addressed store of content shipped with the game (assets/). Names are
// relative paths with "/" between folders; "..", absolute paths and backslashes are refused so
// that a name from data can never reach outside the store.
#include "platform/storage/Bitmap.h"

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace vx {

class GameObject;

/// Types the store holds for the process rather than while used: few, small, and costly to open
/// again. A type opts in where it is declared (see Font).
template <class T>
struct StoreKeepsLoaded : std::false_type {};

class ResourceStore {
 public:
  static constexpr std::size_t DefaultRecentBytes = std::size_t{4} << 20;
  static constexpr std::size_t DefaultRecentCount = 96;
  /// The recent list also tracks assets others hold (free to keep); past this many entries the
  /// oldest is dropped whoever holds it.
  static constexpr std::size_t MaxRecentEntries = 1024;

  /// No asset file is larger; reading refuses bigger files and anything but regular files.
  static constexpr std::size_t MaxAssetBytes = std::size_t{64} << 20;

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
  /// (".json"), sorted. A folder that is not on disk (assets packed in an Android package cannot
  /// be walked) is listed from the package index.
  std::vector<std::string> List(std::string_view folder, std::string_view ext) const;

  /// The package index at the store's root: the name of every file, one a line, "/" between
  /// folders, written when the content is packed.
  static constexpr std::string_view PackageIndexName = "AssetIndex.txt";
  static constexpr std::size_t MaxPackageIndexBytes = std::size_t{1} << 20;

  /// Cached typed load: T provides `static std::shared_ptr<T> LoadResource(std::string_view)`.
  /// The store does not own what it hands out: an asset lives while someone holds it, and a
  /// load while it lives returns the same object. The last assets asked for stay warm within a
  /// small budget (see SetRecentBudget), so a released picture asked for again soon, such as the
  /// next frame of an animation, is not decoded again. A missing asset is remembered as missing,
  /// so its failure is logged once. Types with `StoreKeepsLoaded` are held for the process.
  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    auto [it, fresh] = entries_.try_emplace(Key{std::type_index(typeid(T)), std::string(name)});
    Entry& entry = it->second;
    if (!fresh) {
      if (entry.missing) return nullptr;
      if (std::shared_ptr<T> live = std::static_pointer_cast<T>(entry.object.lock())) {
        Touch(it, live);
        return live;
      }
    }
    ++loading_;
    std::shared_ptr<T> loaded = T::LoadResource(name);
    --loading_;
    if (!loaded) {
      entry.missing = true;
      return nullptr;
    }
    entry.object = loaded;
    if constexpr (StoreKeepsLoaded<T>::value) entry.kept = loaded;
    entry.bytes = 0;
    if constexpr (requires(const T& t) { t.ByteSize(); }) entry.bytes = loaded->ByteSize();
    Touch(it, loaded);
    PruneExpired();
    return loaded;
  }
  /// Forgets every asset (tests that swap content); holders keep theirs.
  void ClearCache();
  /// Forgets which assets were missing, so the next load looks again: content that arrives
  /// after the start (a browser page fetches part of it once Home is up).
  void ForgetMissing();
  /// How much of what was asked for last stays loaded without another holder: at most `bytes`
  /// of assets that report their size (`ByteSize()`) and `count` assets that do not.
  void SetRecentBudget(std::size_t bytes, std::size_t count);
  /// Assets whose objects are alive, through the store's recent list or any other holder.
  std::size_t LiveCount() const;

  // ---- Templates: objects built by registered code, instantiated by name ----
  using Builder = std::function<GameObject*(GameObject* parent)>;
  void RegisterTemplate(std::string name, Builder builder);
  bool HasTemplate(std::string_view name) const;
  /// Builds the template under `parent`; null (and a log line) when no such template exists.
  GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr) const;

 private:
  ResourceStore();

  using Key = std::pair<std::type_index, std::string>;
  struct Entry;
  struct Recent {
    Entry* entry;
    std::shared_ptr<void> hold;
  };
  struct Entry {
    std::weak_ptr<void> object;
    std::shared_ptr<void> kept;  ///< StoreKeepsLoaded types only
    bool missing = false;
    std::size_t bytes = 0;
    bool recent = false;
    std::list<Recent>::iterator recentPos;
  };
  using Entries = std::map<Key, Entry>;

  /// Moves the entry to the front of the recent list (holding `object`) and trims the list.
  void Touch(Entries::iterator it, std::shared_ptr<void> object);
  void TrimRecent();
  /// Drops the entries of released assets once there are many of them.
  void PruneExpired();
  const std::vector<std::string>& PackageIndex() const;

  std::filesystem::path root_;
  mutable std::optional<std::vector<std::string>> packageIndex_;
  Entries entries_;
  std::list<Recent> recent_;
  std::size_t recentBytesBudget_ = DefaultRecentBytes;
  std::size_t recentCountBudget_ = DefaultRecentCount;
  std::size_t pruneAt_ = 256;
  int loading_ = 0;
  std::map<std::string, Builder, std::less<>> templates_;
};

}  // namespace vx
