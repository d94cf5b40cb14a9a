#pragma once
// An exclusive lock on a folder for as long as the object lives, so that two processes never
// share one data folder: flock(2) on a lock file inside it, which the system releases when the
// process ends, however it ends.
#include <filesystem>
#include <string>

namespace vx {

class FolderLock {
 public:
  static constexpr const char* FileName = "vexaloo.lock";

  enum class State {
    Held,        ///< this object holds the lock
    Taken,       ///< another process (or another lock object) holds it
    Unavailable  ///< the lock file cannot be opened or locked here (see reason())
  };

  /// Takes the lock on `folder` without waiting. Only the lock file is created (when missing);
  /// when the lock is taken nothing in the folder is written.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  /// Why the lock is unavailable; empty otherwise.
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string reason_;
};

}  // namespace vx
