#pragma once
// Fonts by resource name ("Fonts/Nunito" -> assets/Fonts/Nunito.ttf, or .otf) or an absolute
// file path. One TTF handle per (font, pixel size, bold), opened on first use and kept.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

struct _TTF_Font;

namespace vx {

class Font;
template <class T>
struct StoreKeepsLoaded;
/// The resource store keeps fonts for the process: each keeps its open faces.
template <>
struct StoreKeepsLoaded<Font> : std::true_type {};

class Font {
 public:
  explicit Font(std::string path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Null (and one log line) when the font cannot be found or opened.
  static std::shared_ptr<Font> Load(std::string_view nameOrPath);
  static std::shared_ptr<Font> LoadResource(std::string_view name);
  /// The font used by labels that name none (assets "Fonts/Default", else a system sans).
  static std::shared_ptr<Font> Default();
  static void SetDefault(std::shared_ptr<Font> font);

  const std::string& path() const { return path_; }
  /// TTF handle at `pixelSize`; null when the file cannot be opened.
  _TTF_Font* Handle(int pixelSize, bool bold);

 private:
  struct Entry;
  std::string path_;
  std::unique_ptr<Entry> entries_;
};

}  // namespace vx
