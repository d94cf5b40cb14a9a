#include "app/WindowMemory.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonGuard.h"

namespace vx {

namespace {
constexpr int kMaxDepth = 2;
constexpr int kMaxCoordinate = 1 << 16;
}  // namespace

std::string WindowMemory::Serialize(const WindowPlacement& p) {
  nlohmann::ordered_json doc = {{"x", p.rect.x},           {"y", p.rect.y},
                                {"width", p.rect.width},   {"height", p.rect.height},
                                {"positioned", p.positioned}, {"full_screen", p.fullScreen}};
  return doc.dump(1);
}

bool WindowMemory::Parse(std::string_view text, WindowPlacement& out, std::string* error) {
  auto doc = ParseBounded(text, MaxFileBytes, kMaxDepth, error);
  if (!doc) return false;
  if (!doc->is_object()) {
    if (error) *error = "not an object";
    return false;
  }
  WindowPlacement p;
  int* fields[] = {&p.rect.x, &p.rect.y, &p.rect.width, &p.rect.height};
  const char* names[] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    auto it = doc->find(names[i]);
    const auto value = it == doc->end() ? std::nullopt : JsonInt32(*it);
    if (!value || *value < -kMaxCoordinate || *value > kMaxCoordinate) {
      if (error) *error = std::string("no whole number ") + names[i] + " within bounds";
      return false;
    }
    *fields[i] = *value;
  }
  for (auto [name, flag] : {std::pair{"positioned", &p.positioned}, std::pair{"full_screen", &p.fullScreen}}) {
    auto it = doc->find(name);
    if (it == doc->end() || !it->is_boolean()) {
      if (error) *error = std::string("no true or false ") + name;
      return false;
    }
    *flag = it->get<bool>();
  }
  if (p.rect.width < WindowPlacement::MinSide || p.rect.height < WindowPlacement::MinSide) {
    if (error) *error = "a window too small to use";
    return false;
  }
  out = p;
  return true;
}

std::optional<WindowPlacement> WindowMemory::Load(const std::filesystem::path& folder, bool* blocked) {
  WindowPlacement p;
  const LoadResult result = LoadDurable(folder / FileName, MaxFileBytes, "[Window]",
                                        [&](std::string_view text, std::string* error) { return Parse(text, p, error); });
  if (blocked) *blocked = result.blocked;
  if (result.source == LoadSource::None) return std::nullopt;
  return p;
}

bool WindowMemory::Save(const std::filesystem::path& folder, const WindowPlacement& placement) {
  return WriteFileDurable(folder / FileName, Serialize(placement), true);
}

}  // namespace vx
