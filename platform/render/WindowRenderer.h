#pragma once
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace vx {

class SdlDrawer;

/// An SDL window (resizable), hardware accelerated when possible, software otherwise; the
/// reference canvas is letterboxed into it.
class WindowRenderer final : public Renderer {
 public:
  WindowRenderer();
  ~WindowRenderer() override;
  /// False (with SDL's reason in `error`) when no window could be opened.
  bool Open(const std::string& title, int width, int height, std::string& error);

  const char* name() const override { return "window"; }
  void OutputSize(int& w, int& h) const override;
  void Render(const DrawList& list, Color clear) override;
  void Present() override;
  bool SavePng(const std::filesystem::path& file) override;
  bool vsync() const override { return vsync_; }
  bool accelerated() const { return accelerated_; }
  SDL_Window* window() const { return window_; }
  /// Window size in screen coordinates (mouse events use these).
  void WindowSize(int& w, int& h) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  bool vsync_ = false;
  bool accelerated_ = false;
};

}  // namespace vx
