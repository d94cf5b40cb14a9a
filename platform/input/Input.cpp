#include "platform/input/Input.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/DragHandler.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Raycaster.h"
#include "platform/input/ScrollHandler.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransformUtility.h"

#include <map>
#include <optional>
#include <vector>

namespace vx {

float Input::dragThreshold = 10;

namespace {

struct Action {
  enum class Kind { Down, Move, Up, Text, Key, Scroll } kind;
  Vec2 pos;
  int pointer = 0;
  int delay = 0;  ///< frames to wait
  std::string text;
  Input::Key key = Input::Key::Return;
  float amount = 0;  ///< wheel notches
  Handle<GameObject> expect;
  std::string expectName;
};

struct Pointer {
  bool down = false;
  bool dragging = false;
  PointerEvent ev;
  Handle<GameObject> press;
  Handle<GameObject> drag;
  Handle<Component> dragComponent;
};

struct State {
  std::vector<Action> queue;
  std::map<int, Pointer> pointers;
  Vec2 mouse{0, 0};
  bool downThisFrame = false, upThisFrame = false;
  std::uint64_t engineId = 0;
  int hookId = 0;
  Handle<Component> focused;
};

State& S() {
  static State s;
  return s;
}

void EnsureInstalled() {
  if (Engine* e = Engine::CurrentOrNull()) Input::Install(*e);
}

bool IsSelfOrBelow(const GameObject* obj, const GameObject* ancestor) {
  for (const GameObject* o = obj; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

bool TakesPointer(const Component* c) {
  return c->HandlesPointer() && c->isActiveAndEnabled();
}

GameObject* FindPointerHandler(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (TakesPointer(c.get())) return o;
    }
  }
  return nullptr;
}

Component* FindDragHandler(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<DragHandler*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

template <class F>
void ForHandlers(const Handle<GameObject>& target, F&& f) {
  GameObject* obj = target.Get();
  if (!obj) return;
  // Handlers may destroy things; walk a snapshot through handles.
  std::vector<Handle<Component>> list;
  for (const auto& c : obj->components()) {
    if (TakesPointer(c.get())) list.emplace_back(c.get());
  }
  for (auto& h : list) {
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) f(*c);
  }
}

template <class F>
void ForDrag(Pointer& p, F&& f) {
  if (Component* c = p.dragComponent.Get(); c && c->isActiveAndEnabled()) {
    if (auto* d = dynamic_cast<DragHandler*>(c)) f(*d);
  }
}

void DoMove(Pointer& p, Vec2 pos) {
  State& s = S();
  p.ev.delta = pos - p.ev.position;
  p.ev.position = pos;
  s.mouse = pos;
  if (!p.down) return;
  if (p.dragComponent && !p.dragging &&
      (pos - p.ev.pressPosition).Length() >= Input::dragThreshold) {
    p.dragging = true;
    p.ev.dragging = true;
    ForDrag(p, [&](DragHandler& d) { d.OnBeginDrag(p.ev); });
    if (p.press && !(p.press == p.drag)) {
      ForHandlers(p.press, [&](Component& c) { c.OnPointerUp(p.ev); });
      p.ev.eligibleForClick = false;
      p.press.Reset();
      p.ev.pointerPress = nullptr;
    }
  }
  if (p.dragging) ForDrag(p, [&](DragHandler& d) { d.OnDrag(p.ev); });
}

void DoDown(const Action& a) {
  State& s = S();
  Pointer& p = s.pointers[a.pointer];
  if (p.down) return;
  p = Pointer{};
  p.ev.pointerId = a.pointer;
  p.ev.position = p.ev.pressPosition = a.pos;
  p.ev.pressTime = Time::unscaledTime();
  GameObject* hit = Raycaster::RaycastTop(a.pos);
  p.ev.pointerCurrentRaycast = hit;
  if (!a.expectName.empty()) {
    GameObject* want = a.expect.Get();
    if (!want || !hit || !IsSelfOrBelow(hit, want)) {
      Log::Warning("[Input] tap on '{}' hit '{}'", a.expectName, hit ? hit->name() : "nothing");
    }
  }
  if (auto* field = dynamic_cast<InputField*>(s.focused.Get())) {
    if (!hit || !IsSelfOrBelow(hit, field->gameObject())) field->DeactivateInputField();
  }
  GameObject* handler = FindPointerHandler(hit);
  p.press = Handle<GameObject>(handler);
  p.ev.pointerPress = handler;
  Component* drag = FindDragHandler(hit);
  p.dragComponent = Handle<Component>(drag);
  p.drag = Handle<GameObject>(drag ? drag->gameObject() : nullptr);
  p.ev.pointerDrag = drag ? drag->gameObject() : nullptr;
  p.down = true;
  s.mouse = a.pos;
  s.downThisFrame = true;
  ForHandlers(p.press, [&](Component& c) { c.OnPointerDown(p.ev); });
  ForDrag(p, [&](DragHandler& d) { d.OnInitializePotentialDrag(p.ev); });
}

void DoUp(const Action& a) {
  State& s = S();
  auto it = s.pointers.find(a.pointer);
  if (it == s.pointers.end() || !it->second.down) return;
  Pointer& p = it->second;
  if (!(a.pos == p.ev.position)) DoMove(p, a.pos);
  GameObject* hit = Raycaster::RaycastTop(a.pos);
  p.ev.pointerCurrentRaycast = hit;
  ForHandlers(p.press, [&](Component& c) { c.OnPointerUp(p.ev); });
  GameObject* clickTarget = FindPointerHandler(hit);
  if (p.press && p.press.Get() == clickTarget && p.ev.eligibleForClick) {
    p.ev.clickCount = 1;
    ForHandlers(p.press, [&](Component& c) { c.OnPointerClick(p.ev); });
  }
  if (p.dragging) ForDrag(p, [&](DragHandler& d) { d.OnEndDrag(p.ev); });
  s.upThisFrame = true;
  s.mouse = a.pos;
  s.pointers.erase(a.pointer);
}

void DoScroll(const Action& a) {
  GameObject* hit = Raycaster::RaycastTop(a.pos);
  for (GameObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* handler = c->isActiveAndEnabled() ? dynamic_cast<ScrollHandler*>(c.get()) : nullptr;
      if (!handler) continue;
      PointerEvent e;
      e.position = e.pressPosition = a.pos;
      e.pointerCurrentRaycast = hit;
      handler->OnScroll(e, a.amount);
      return;
    }
  }
}

void Queue(Action a) {
  EnsureInstalled();
  S().queue.push_back(std::move(a));
}

}  // namespace

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().downThisFrame; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().upThisFrame; }
bool Input::GetMouseButton(int button) {
  if (button != 0) return false;
  for (const auto& [id, p] : S().pointers) {
    if (p.down) return true;
  }
  return false;
}
int Input::touchCount() {
  int n = 0;
  for (const auto& [id, p] : S().pointers) n += p.down ? 1 : 0;
  return n;
}

void Input::PointerDown(Vec2 screen, int pointerId) {
  Queue({Action::Kind::Down, screen, pointerId});
}
void Input::PointerMove(Vec2 screen, int pointerId) {
  Queue({Action::Kind::Move, screen, pointerId});
}
void Input::PointerUp(Vec2 screen, int pointerId) { Queue({Action::Kind::Up, screen, pointerId}); }

void Input::Tap(Vec2 screen) {
  PointerDown(screen);
  PointerUp(screen);
}

namespace {
/// Screen point of the centre of the object's own graphic (else its first graphic below).
std::optional<Vec2> CentreOnScreen(GameObject* obj) {
  GameObject* target = obj;
  Graphic* g = obj->GetComponent<Graphic>();
  if (!g || !g->enabled()) g = obj->GetComponentInChildren<Graphic>();
  if (g) target = g->gameObject();
  Canvas* canvas = target->GetComponentInParent<Canvas>();
  if (!canvas) return std::nullopt;
  const Vec2 world = RectTransformUtility::WorldMatrix(target).Apply(
      RectTransformUtility::LocalRect(target).Center());
  Camera* cam = canvas->EffectiveCamera();
  return RectTransformUtility::WorldToScreenPoint(cam, {world.x, world.y, 0});
}
}  // namespace

bool Input::WouldReach(GameObject* obj) {
  if (!obj || !obj->activeInHierarchy()) return false;
  const auto screen = CentreOnScreen(obj);
  return screen && FindPointerHandler(Raycaster::RaycastTop(*screen)) == obj;
}

bool Input::TapObject(GameObject* obj) {
  if (!obj || !obj->activeInHierarchy()) {
    Log::Warning("[Input] cannot tap {}: not active", obj ? obj->name() : "a missing object");
    return false;
  }
  const auto centre = CentreOnScreen(obj);
  if (!centre) {
    Log::Warning("[Input] cannot tap '{}': not on a canvas", obj->name());
    return false;
  }
  const Vec2 screen = *centre;
  Action down{Action::Kind::Down, screen, 0};
  down.expect = Handle<GameObject>(obj);
  down.expectName = obj->name();
  Queue(std::move(down));
  Queue({Action::Kind::Up, screen, 0});
  return true;
}

bool Input::TapObject(std::string_view name) {
  GameObject* obj = nullptr;
  const auto slash = name.find('/');
  if (slash == std::string_view::npos) {
    obj = GameObject::Find(name);
  } else if (GameObject* root = GameObject::Find(name.substr(0, slash))) {
    obj = root->FindChild(name.substr(slash + 1));
  }
  if (!obj) {
    Log::Warning("[Input] cannot tap '{}': no such object", name);
    return false;
  }
  return TapObject(obj);
}

void Input::Drag(Vec2 from, Vec2 to, int frames) {
  frames = std::max(1, frames);
  Queue({Action::Kind::Down, from, 0});
  for (int i = 1; i <= frames; ++i) {
    Action m{Action::Kind::Move, Lerp(from, to, static_cast<float>(i) / frames), 0};
    m.delay = i;
    Queue(std::move(m));
  }
  Action up{Action::Kind::Up, to, 0};
  up.delay = frames + 1;
  Queue(std::move(up));
}

void Input::Pinch(Vec2 centre, float fromGap, float toGap, int frames) {
  frames = std::max(1, frames);
  auto at = [centre](float gap, int finger) { return centre + Vec2{finger == 0 ? -gap / 2 : gap / 2, 0}; };
  for (int finger = 0; finger < 2; ++finger) Queue({Action::Kind::Down, at(fromGap, finger), finger});
  for (int i = 1; i <= frames; ++i) {
    const float gap = fromGap + (toGap - fromGap) * static_cast<float>(i) / static_cast<float>(frames);
    for (int finger = 0; finger < 2; ++finger) {
      Action m{Action::Kind::Move, at(gap, finger), finger};
      m.delay = i;
      Queue(std::move(m));
    }
  }
  for (int finger = 0; finger < 2; ++finger) {
    Action up{Action::Kind::Up, at(toGap, finger), finger};
    up.delay = frames + 1;
    Queue(std::move(up));
  }
}

void Input::Scroll(Vec2 screen, float amount) {
  Action a{Action::Kind::Scroll, screen, 0};
  a.amount = amount;
  Queue(std::move(a));
}

void Input::TypeText(std::string utf8) {
  Action a{Action::Kind::Text, {}, 0};
  a.text = std::move(utf8);
  Queue(std::move(a));
}

void Input::PressKey(Key key) {
  Action a{Action::Kind::Key, {}, 0};
  a.key = key;
  Queue(std::move(a));
}

Event<>& Input::back() {
  static Event<> event;
  return event;
}

InputField* Input::focusedField() { return dynamic_cast<InputField*>(S().focused.Get()); }
void Input::SetFocusedField(InputField* field) { S().focused = Handle<Component>(field); }

void Input::Install(Engine& engine) {
  State& s = S();
  if (s.engineId == engine.id() && s.hookId != 0) return;
  s.pointers.clear();
  s.downThisFrame = s.upThisFrame = false;
  s.engineId = engine.id();
  s.hookId = engine.AddHook(FramePhase::Input, [] { Input::ProcessFrame(); });
}

void Input::Uninstall() {
  State& s = S();
  if (s.hookId != 0) {
    if (Engine* e = Engine::CurrentOrNull(); e && e->id() == s.engineId) e->RemoveHook(s.hookId);
  }
  s.hookId = 0;
  s.engineId = 0;
}

void Input::Reset() {
  State& s = S();
  s.queue.clear();
  s.pointers.clear();
  s.downThisFrame = s.upThisFrame = false;
  s.mouse = {0, 0};
  s.focused.Reset();
}

std::size_t Input::Pending() { return S().queue.size(); }

void Input::ProcessFrame() {
  State& s = S();
  s.downThisFrame = s.upThisFrame = false;
  std::vector<Action> due;
  std::vector<Action> later;
  for (Action& a : s.queue) {
    if (a.delay <= 0) {
      due.push_back(std::move(a));
    } else {
      --a.delay;
      later.push_back(std::move(a));
    }
  }
  s.queue = std::move(later);
  for (const Action& a : due) {
    switch (a.kind) {
      case Action::Kind::Down:
        DoDown(a);
        break;
      case Action::Kind::Move: {
        auto it = s.pointers.find(a.pointer);
        if (it != s.pointers.end()) {
          DoMove(it->second, a.pos);
        } else {
          s.mouse = a.pos;
        }
        break;
      }
      case Action::Kind::Up:
        DoUp(a);
        break;
      case Action::Kind::Text:
        if (InputField* f = focusedField()) f->AppendText(a.text);
        break;
      case Action::Kind::Scroll:
        DoScroll(a);
        break;
      case Action::Kind::Key:
        if (InputField* f = focusedField()) {
          if (a.key == Key::Backspace) f->Backspace();
          else f->DeactivateInputField();
        } else if (a.key == Key::Back) {
          back()();
        }
        break;
    }
  }
}

}  // namespace vx
