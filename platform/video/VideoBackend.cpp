#include "platform/video/VideoBackend.h"

#include "platform/log/Log.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#ifndef VEXALOO_VIDEO_MODULE_BUILT
#define VEXALOO_VIDEO_MODULE_BUILT ""
#endif
#ifndef VEXALOO_VIDEO_MODULE_INSTALLED
#define VEXALOO_VIDEO_MODULE_INSTALLED "/usr/local/lib/vexaloo/libvexaloo-video.so"
#endif
#ifndef VEXALOO_VIDEO_MODULE_DIR
#define VEXALOO_VIDEO_MODULE_DIR "lib/vexaloo"
#endif
#ifndef VEXALOO_BUILD_TREE
#define VEXALOO_BUILD_TREE ""
#endif

namespace vx {

namespace {

struct Module {
  std::mutex m;
  bool tried = false;
  CreateVideoSourceFn create = nullptr;
  std::string error;
  std::function<std::unique_ptr<VideoSource>()> factory;
};
Module& State() {
  static Module s;
  return s;
}

void DebugLine(const char* line) { Log::Debug("[Video] decoder: {}", line); }

std::vector<std::filesystem::path> Candidates() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  std::vector<fs::path> out;
  const fs::path built = VEXALOO_VIDEO_MODULE_BUILT;
  const fs::path tree = VEXALOO_BUILD_TREE;
  bool inTree = false;
  if (!ec && !tree.empty()) {
    const auto dir = fs::weakly_canonical(self.parent_path(), ec);
    const auto root = fs::weakly_canonical(tree, ec);
    inTree = !ec && std::mismatch(root.begin(), root.end(), dir.begin(), dir.end()).first == root.end();
  }
  if (inTree && !built.empty()) out.push_back(built);
  if (!self.empty()) out.push_back(self.parent_path().parent_path() / VEXALOO_VIDEO_MODULE_DIR / VideoBackend::ModuleName);
  out.push_back(VEXALOO_VIDEO_MODULE_INSTALLED);
  if (!inTree && !built.empty()) out.push_back(built);
  return out;
}

/// Loads the module once; later calls give the first answer.
void Load(Module& s) {
  if (s.tried) return;
  s.tried = true;
  std::string tried;
  for (const auto& path : Candidates()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      tried += std::string(tried.empty() ? "" : "; ") + dlerror();
      continue;
    }
    // Kept open for good: the decoder's libraries are never unloaded under a running thread.
    s.create = reinterpret_cast<CreateVideoSourceFn>(dlsym(handle, CreateVideoSourceSymbol));
    if (s.create) {
      Log::Info("[Video] back end {}", path.string());
      return;
    }
    tried += "; " + path.string() + " has no " + CreateVideoSourceSymbol;
  }
  s.error = "no video back end (" + std::string(VideoBackend::ModuleName) +
            (tried.empty() ? " not found" : ": " + tried) + ")";
}

}  // namespace

std::unique_ptr<VideoSource> VideoBackend::Create(std::string& error) {
  Module& s = State();
  std::lock_guard lock(s.m);
  if (s.factory) return s.factory();
  Load(s);
  if (!s.create) {
    error = s.error;
    return nullptr;
  }
  std::unique_ptr<VideoSource> source(s.create(&DebugLine));
  if (!source) error = "the video back end made no decoder";
  return source;
}

bool VideoBackend::loaded() {
  Module& s = State();
  std::lock_guard lock(s.m);
  return s.create != nullptr;
}

void VideoBackend::SetFactory(std::function<std::unique_ptr<VideoSource>()> factory) {
  Module& s = State();
  std::lock_guard lock(s.m);
  s.factory = std::move(factory);
}

}  // namespace vx
