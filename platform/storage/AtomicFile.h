#pragma once
// Durable whole-file storage: a file is replaced only by a complete, flushed copy, the previous
// version is kept beside it, and an unreadable file is moved aside instead of being overwritten.
// Every function here reports failure through its result and one log line; none throws.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

/// Replaces `path` with `bytes`: writes a temporary file in the same folder, flushes it, keeps the
/// current file as `path` + ".bak" when `keepBackup` is set, renames the temporary over `path` and
/// flushes the folder. Creates the folder when missing. `path` exists at every moment of a save,
/// so a crash leaves either the old or the new content. On failure logs one error line, removes
/// the temporary, leaves the previous file untouched and returns false.
bool WriteFileDurable(const std::filesystem::path& path, std::string_view bytes, bool keepBackup);

/// Reads the whole file when it is a regular file of at most `maxBytes` bytes; otherwise returns
/// nothing and puts the reason in `error` (when given).
std::optional<std::string> ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* error);

/// What is kept of files set aside, so that bad files can never fill the disk: each is cut to
/// its first AsideMaxBytes, only the AsideKeepPerFile newest of one name are kept, and the oldest
/// go first while those of one folder hold more than AsideMaxTotalBytes.
inline constexpr std::uintmax_t AsideMaxBytes = std::uintmax_t{4} << 20;
inline constexpr int AsideKeepPerFile = 3;
inline constexpr std::uintmax_t AsideMaxTotalBytes = std::uintmax_t{16} << 20;

/// Renames `path` to a fresh name beside it ("<name>.corrupt-<UTC time>[-n]") and returns the new
/// path; an empty path (and an error line) when the rename fails. The entry is renamed, never
/// opened, whatever its kind; a regular file is then cut to AsideMaxBytes and older files set
/// aside are pruned as the bounds above say.
std::filesystem::path MoveAside(const std::filesystem::path& path);

/// Writes `bytes` (what was read from `path`, at most AsideMaxBytes of them) durably to a fresh
/// name beside it, as MoveAside names it, leaving `path` in place; returns the new path, or an
/// empty path and an error line. Older files set aside are pruned as MoveAside does.
std::filesystem::path CopyAside(const std::filesystem::path& path, std::string_view bytes);

/// Makes `dir` a folder (its parent must be one). An entry of another kind in its place (a
/// file, a FIFO, a device, a link to one of them or to nothing) is moved aside, never opened,
/// with an error line prefixed by `tag`; a link to a folder is used as it is. False, with an
/// error line, when no folder can be made.
bool MakeFolder(const std::filesystem::path& dir, std::string_view tag);

/// The backup that WriteFileDurable keeps for `path`.
std::filesystem::path BackupPath(const std::filesystem::path& path);

/// Deletes temporaries of `path` left behind by a save that was cut short (a crash or a kill):
/// those of this process and of processes that no longer run. Another running process's
/// temporary may be a save in flight and is left alone unless it is over an hour old.
void RemoveStaleTemporaries(const std::filesystem::path& path);

/// Where LoadDurable found usable content.
enum class LoadSource { Main, Backup, None };

struct LoadResult {
  LoadSource source = LoadSource::None;
  /// Some file was present but unusable (it has been reported and moved aside).
  bool damaged = false;
  /// An unusable file could not be moved aside; the caller must not write over it.
  bool blocked = false;
};

/// Reads `path` for a store that must never lose data. `accept` parses the text and returns false
/// with a reason when it cannot use it. An unusable file is moved aside with an error line
/// prefixed by `tag` ("[Prefs]"); then the backup is tried, and when it is usable it is also
/// written back to `path`. Missing files are not an error.
LoadResult LoadDurable(const std::filesystem::path& path, std::size_t maxBytes, std::string_view tag,
                       const std::function<bool(std::string_view text, std::string* error)>& accept);

}  // namespace vx
