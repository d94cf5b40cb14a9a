#pragma once
// The small persistent key/value store of the game (integers, floats, strings). Every change is
// written to disk at once and durably, so nothing stored here is lost by a crash or a kill.
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Prefs {
 public:
  /// Backs the store with `file` (a human-readable JSON file) and loads it. An unreadable file is
  /// moved aside and reported; its backup is used when it can be read. A file with wrong-typed
  /// entries is copied aside first, those keys are taken from the backup where it has them, and
  /// the result is written back without touching the backup.
  static void Open(const std::filesystem::path& file);
  /// Detaches the file; the store is empty and in memory only afterwards.
  static void Close();
  static bool IsOpen();
  static const std::filesystem::path& File();

  // A key holds one type at a time: setting it with another type replaces the old value, and a
  // getter of another type answers its default.
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  /// The integers `key` may hold in the file: one outside [min, max] is read like a value of the
  /// wrong type (copied aside, taken from the backup where that holds a good one, logged). Kept
  /// across Open and Close.
  static void SetIntRange(std::string_view key, int min, int max);

  /// True when the key holds a value of any type.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Replaces the values with those of a preferences file's text, in memory (nothing is written).
  /// False, with the reason and the values unchanged, when the text is no store.
  static bool ReadText(std::string_view text, std::string* error);
  /// The file's text for the values held now.
  static std::string Text();

  /// Writes the store now; false when it could not be written (already logged). Changes are
  /// written as they happen, so this is only needed to retry after a failed write.
  static bool Save();

 private:
  static void Repair(std::string_view text, const std::vector<std::string>& skipped);
};

}  // namespace vx
