#pragma once
// Pointer input. Device events (SDL mouse and touch, pumped by the Display) and test taps are
// queued and delivered in the next frame's Input phase: raycast, then OnPointerDown/Up/Click
// on the nearest component above the hit that HandlesPointer(), and drag events on the nearest
// DragHandler. Tests:
//
//   Input::TapObject("PlayButton");   // down and up at the object's centre, through the raycast
//   engine.Step();                     // delivered here
//   Input::Drag({540, 900}, {540, 400}, 10);  // down, 10 frames of moves, up
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <string>
#include <string_view>

namespace vx {

class Engine;
class GameObject;
class InputField;

class Input {
 public:
  // ---- Primary pointer state (this frame), screen space = canvas units ----
  static Vec2 mousePosition();
  /// Went down / is held / went up during this frame's Input phase.
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  /// Fingers (or the held mouse button) on the screen.
  static int touchCount();

  // ---- Queued pointer actions (tests and the device pump) ----
  static void PointerDown(Vec2 screen, int pointerId = 0);
  static void PointerMove(Vec2 screen, int pointerId = 0);
  static void PointerUp(Vec2 screen, int pointerId = 0);
  /// Down and up at `screen` in the same frame.
  static void Tap(Vec2 screen);
  /// Taps the centre of the object's rectangle (of its own graphic, else its first graphic
  /// below). False, with a log line, when it has no rectangle on an enabled canvas. If the
  /// tap lands on something else in front, a line "[Input] tap on 'A' hit 'B'" is logged.
  static bool TapObject(GameObject* obj);
  /// The first active object with this name (or "Root/Child" path) in the loaded scenes.
  static bool TapObject(std::string_view name);
  /// Whether a tap at the centre of the object's rectangle would be handled by the object now:
  /// it shows on an enabled canvas and nothing in front of it takes the tap.
  static bool WouldReach(GameObject* obj);
  /// Down at `from`, `frames` frames of moves to `to`, then up, one step per frame.
  static void Drag(Vec2 from, Vec2 to, int frames = 10);
  /// Two fingers around `centre`, `fromGap` apart, moving over `frames` frames until they are
  /// `toGap` apart (across, along x), then lifted: a pinch (closing) or a spread (opening).
  static void Pinch(Vec2 centre, float fromGap, float toGap, int frames = 10);
  /// A turn of the mouse wheel by `amount` notches with the pointer at `screen`, delivered to
  /// the nearest ScrollHandler above what is there.
  static void Scroll(Vec2 screen, float amount);
  /// Text typed into the focused input field, and editing keys.
  static void TypeText(std::string utf8);
  /// Back is Escape on the desktop and the back key of a phone: it leaves the input field being
  /// edited, else it reaches the listeners of `back`.
  enum class Key { Backspace, Return, Escape, Back };
  static void PressKey(Key key);
  /// "Back" pressed with no input field being edited, in the Input phase of the frame after.
  static Event<>& back();

  /// Canvas units a pointer must move before a drag starts.
  static float dragThreshold;

  /// The input field being edited, or null.
  static InputField* focusedField();
  static void SetFocusedField(InputField* field);

  /// Registers the Input-phase hook on `engine` (done on first use of the queue and by the
  /// Display; safe to call again).
  static void Install(Engine& engine);
  /// Removes the hook (the Display reinstalls it after its event pump).
  static void Uninstall();
  /// Delivers the due queued actions; the Input-phase hook calls this.
  static void ProcessFrame();
  /// Drops queued events and pointer state (between tests).
  static void Reset();
  /// Pending queued actions, for tests.
  static std::size_t Pending();
};

}  // namespace vx
