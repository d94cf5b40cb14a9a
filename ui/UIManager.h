#pragma once
// Registry of the live screen canvases. Each scene's canvases register when they are created
// and leave when their scene unloads; any component finds the live screen of a type here.
// It also answers "back" (Escape, a phone's back key) through the back controls showing.
#include "core/Singleton.h"
#include "platform/core/Event.h"
#include "platform/log/Log.h"

#include <string_view>
#include <vector>

namespace vx {

class BackControl;
class CanvasController;

class UIManager : public Singleton<UIManager> {
 public:
  /// Every live canvas controller, in registration order; a type may appear more than once.
  std::vector<CanvasController*> canvases;

  /// Appends; no duplicate check.
  void RegisterCanvas(CanvasController* canvas);
  /// Removes the first occurrence; a null or unknown canvas logs a line and changes nothing.
  void UnregisterCanvas(CanvasController* canvas);

  /// The back controls showing, in the order they came to show (BackControl keeps it).
  const std::vector<BackControl*>& backControls() const { return backControls_; }
  void AddBackControl(BackControl* control);
  void RemoveBackControl(BackControl* control);
  /// "Back": presses the latest shown back control a tap could reach now; on the home screen
  /// with no control and no dialog showing, leaves the game for the background
  /// (Application::MoveToBack); false when it did neither.
  bool Back();

  void Awake() override;
  void OnDestroy() override;

  /// The first registered canvas of type T (or derived). Only for screens the caller's scene
  /// always holds: none registered is a programmer error, logged, and answered with null.
  template <class T>
  T* GetCanvas() const {
    if (T* found = Find<T>()) return found;
    Log::Error("[UIManager] GetCanvas: no registered canvas of the asked type");
    return nullptr;
  }
  /// The same lookup for screens that may be absent: false and null when none.
  template <class T>
  bool TryGetCanvas(T*& canvas) const {
    canvas = Find<T>();
    return canvas != nullptr;
  }

 private:
  template <class T>
  T* Find() const {
    for (CanvasController* c : canvases) {
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }

  std::vector<BackControl*> backControls_;
  Event<>::Id backListener_ = 0;
};

}  // namespace vx
