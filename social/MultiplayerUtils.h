#pragma once
// Names for race players: a prefix, a suffix and a number from 10 to 998 (TechWizard417).
#include <array>
#include <string>
#include <string_view>

namespace vx {

class MultiplayerUtils {
 public:
  MultiplayerUtils() = delete;

  static constexpr std::array<std::string_view, 30> prefixes = {
      "Tech",  "Neo",   "Cyber",   "Pixel",  "Smart",   "Data",  "Digital", "Code",  "Byte", "App",
      "Web",   "Net",   "Cloud",   "Info",   "Techie",  "Connect", "Genius", "Innov", "Techy", "Master",
      "Super", "Hyper", "Epic",    "Pro",    "Go",      "Ninja", "Star",    "Ace",   "Max",  "Sky"};
  /// "Guru" stands twice, so it comes up twice as often.
  static constexpr std::array<std::string_view, 30> suffixes = {
      "Master", "Wizard", "Guru",    "Gamer",      "Ninja",   "Pro",      "Expert",    "Hero",      "Champion",
      "Enthusiast", "Geek", "Whiz",  "Virtuoso",   "Phantom", "Sage",     "Legend",    "Savvy",     "Slinger",
      "Strategist", "Guru", "Maven", "Sorcerer",   "Prodigy", "Maestro",  "Juggernaut", "Sultan",   "Lord",
      "Commander", "Conqueror", "Tycoon"};
  static constexpr int MinNumber = 10;
  static constexpr int MaxNumber = 998;

  /// A prefix, a suffix and a number, each drawn uniformly from the shared generator.
  static std::string GenerateUsername();
};

}  // namespace vx
