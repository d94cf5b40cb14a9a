#pragma once
// The data folder of a browser build. The page mounts it on the browser's own store (IndexedDB)
// before the game starts and fills it from there; the files then live in memory, and the page
// copies them back to the store when asked. A durable write asks at once, so a save reaches the
// store as soon as the browser takes it (the copy finishes after the write returns: a browser
// offers no way to wait for it on the page's only thread); the page also copies when it is
// hidden or left. Elsewhere these calls do nothing.
namespace vx {

class BrowserStorage {
 public:
  /// Starts copying the data folder to the browser's store; a copy asked for while one runs
  /// starts again once it ends, so the last write is always in the last copy.
  static void Persist();
  /// Whether the data folder is kept by the browser across visits (false off the web, and in a
  /// browser that gave the page no store: the game then plays from memory and says so).
  static bool persistent();
};

}  // namespace vx
