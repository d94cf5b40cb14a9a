#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vx {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// "32", "8px", "1.5em" -> units; false when malformed.
bool ParseLength(std::string_view v, float baseSize, float& out) {
  v = Trim(v);
  float mul = 1;
  if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") {
    v.remove_suffix(2);
  } else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "em") {
    v.remove_suffix(2);
    mul = baseSize;
  }
  if (v.empty()) return false;
  std::string s(v);
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  out = f * mul;
  return true;
}

struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::vector<float> voffsets;
  int bold = 0;
};

}  // namespace

std::optional<Color> ParseColorTag(std::string_view value) {
  value = Trim(value);
  if (!value.empty() && value.front() == '#') {
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8 && value.size() != 3 && value.size() != 4) return {};
    int d[8];
    for (std::size_t i = 0; i < value.size(); ++i) {
      d[i] = Hex(value[i]);
      if (d[i] < 0) return {};
    }
    if (value.size() <= 4) {  // #RGB and #RGBA
      Color c{d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1};
      if (value.size() == 4) c.a = d[3] * 17 / 255.0f;
      return c;
    }
    Color c{(d[0] * 16 + d[1]) / 255.0f, (d[2] * 16 + d[3]) / 255.0f, (d[4] * 16 + d[5]) / 255.0f, 1};
    if (value.size() == 8) c.a = (d[6] * 16 + d[7]) / 255.0f;
    return c;
  }
  struct Named {
    const char* name;
    std::uint32_t rgb;
  };
  static constexpr Named kNames[] = {
      {"aqua", 0x00FFFF},    {"black", 0x000000},     {"blue", 0x0000FF},   {"brown", 0xA52A2A},
      {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
      {"grey", 0x808080},    {"gray", 0x808080},      {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
      {"magenta", 0xFF00FF}, {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},
      {"orange", 0xFFA500},  {"purple", 0x800080},    {"red", 0xFF0000},    {"silver", 0xC0C0C0},
      {"teal", 0x008080},    {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
  };
  const std::string name = Lower(value);
  for (const auto& n : kNames) {
    if (name == n.name) {
      return Color{((n.rgb >> 16) & 255) / 255.0f, ((n.rgb >> 8) & 255) / 255.0f,
                   (n.rgb & 255) / 255.0f, 1};
    }
  }
  return {};
}

std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, bool richText) {
  std::vector<TextSpan> spans;
  Style st;
  std::string current;
  auto flush = [&](bool lineBreak) {
    if (current.empty() && !lineBreak) return;
    TextSpan s;
    s.text = std::move(current);
    current.clear();
    if (!st.colors.empty()) s.color = st.colors.back();
    s.size = st.sizes.empty() ? 0 : st.sizes.back();
    s.voffset = st.voffsets.empty() ? 0 : st.voffsets.back();
    s.bold = st.bold > 0;
    s.lineBreak = lineBreak;
    spans.push_back(std::move(s));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '\n') {
      flush(true);
      ++i;
      continue;
    }
    if (ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '<' && richText) {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const std::string lower = Lower(tag);
        bool known = true;
        auto valueOf = [&](std::size_t prefix) { return tag.substr(prefix); };
        if (lower == "br" || lower == "br/" || lower == "br /") {
          flush(true);
        } else if (lower == "b") {
          flush(false);
          ++st.bold;
        } else if (lower == "/b") {
          flush(false);
          if (st.bold > 0) --st.bold;
        } else if (lower.rfind("color=", 0) == 0) {
          if (auto c = ParseColorTag(valueOf(6))) {
            flush(false);
            st.colors.push_back(*c);
          } else {
            known = false;
          }
        } else if (lower == "/color") {
          flush(false);
          if (!st.colors.empty()) st.colors.pop_back();
        } else if (lower.rfind("size=", 0) == 0) {
          float v = 0;
          if (ParseLength(valueOf(5), baseSize, v) && v > 0) {
            flush(false);
            st.sizes.push_back(v);
          } else {
            known = false;
          }
        } else if (lower == "/size") {
          flush(false);
          if (!st.sizes.empty()) st.sizes.pop_back();
        } else if (lower.rfind("voffset=", 0) == 0) {
          float v = 0;
          if (ParseLength(valueOf(8), baseSize, v)) {
            flush(false);
            st.voffsets.push_back(v);
          } else {
            known = false;
          }
        } else if (lower == "/voffset") {
          flush(false);
          if (!st.voffsets.empty()) st.voffsets.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    current.push_back(ch);
    ++i;
  }
  flush(false);
  return spans;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextSpan& s : ParseRichText(text, 1)) {
    out += s.text;
    if (s.lineBreak) out.push_back('\n');
  }
  return out;
}

}  // namespace vx
