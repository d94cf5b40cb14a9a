#include "levels/ColorHex.h"

#include <cmath>

namespace vx::ColorHex {

namespace {
int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int Byte(float v) {
  long b = std::lround(static_cast<double>(v) * 255.0);
  return static_cast<int>(b < 0 ? 0 : (b > 255 ? 255 : b));
}
}  // namespace

std::optional<Color> Parse(std::string_view hex) {
  if (hex.size() != 6) return std::nullopt;
  float c[3];
  for (int i = 0; i < 3; ++i) {
    int hi = Digit(hex[2 * i]), lo = Digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{c[0], c[1], c[2], 1.0f};
}

std::string Format(const Color& c) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (float v : {c.r, c.g, c.b}) {
    int b = Byte(v);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

bool Same(const Color& a, const Color& b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace vx::ColorHex
