#pragma once
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace vx {

class SdlDrawer;

/// An SDL window (resizable), letterboxing the reference canvas. It draws through the GPU when
/// there is one; when the only OpenGL is a software one it times a frame of each kind once at
/// start-up and keeps the cheaper, and without any it uses SDL's software renderer, whose frames
/// the software path draws straight into the window's pixels.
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
  /// The software renderer keeps the window's pixels between frames: it redraws a part.
  bool RenderAndPresentArea(const DrawList& list, Color clear, const int* area) override;
  bool SavePng(const std::filesystem::path& file) override;
  bool vsync() const override { return vsync_; }
  bool accelerated() const { return accelerated_; }
  SDL_Window* window() const { return window_; }
  /// Window size in screen coordinates (mouse events use these).
  void WindowSize(int& w, int& h) const;

  /// "auto" (the default: as above), "software" or "accelerated"; read by Open.
  static inline std::string preference = "auto";

 private:
  bool Create(bool software);
  void Destroy();
  /// CPU time of a few frames of a typical screen on the renderer in use, in ms a frame.
  double TimeFrames();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  bool vsync_ = false;
  bool accelerated_ = false;
};

}  // namespace vx
