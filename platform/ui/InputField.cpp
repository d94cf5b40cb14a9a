#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <cctype>

namespace vx {
namespace {
// Length of the UTF-8 sequence starting with byte `c`.
int SeqLen(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}
}  // namespace

std::string InputField::Filter(std::string value) const {
  std::string out;
  int chars = 0;
  for (std::size_t i = 0; i < value.size();) {
    const int n = std::min<int>(SeqLen(static_cast<unsigned char>(value[i])), static_cast<int>(value.size() - i));
    const std::string ch = value.substr(i, n);
    i += n;
    if (ch == "\n" || ch == "\r") continue;
    const unsigned char c0 = static_cast<unsigned char>(ch[0]);
    bool ok = true;
    switch (contentType) {
      case ContentType::IntegerNumber:
        ok = n == 1 && (std::isdigit(c0) || (c0 == '-' && out.empty()));
        break;
      case ContentType::Alphanumeric:
        ok = n == 1 && std::isalnum(c0);
        break;
      case ContentType::Name:
        ok = n > 1 || std::isalpha(c0) || c0 == ' ' || c0 == '-' || c0 == '\'';
        break;
      case ContentType::Standard:
        break;
    }
    if (!ok) continue;
    if (characterLimit > 0 && chars >= characterLimit) break;
    out += ch;
    ++chars;
  }
  return out;
}

void InputField::SetText(std::string value) {
  value = Filter(std::move(value));
  if (value == text_) return;
  text_ = std::move(value);
  Refresh();
  onValueChanged(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = Filter(std::move(value));
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::Start() { Refresh(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEvent&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::ActivateInputField() {
  if (focused_) return;
  if (InputField* other = Input::focusedField(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  Input::SetFocusedField(this);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (Input::focusedField() == this) Input::SetFocusedField(nullptr);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  onEndEdit(text_);
}

void InputField::AppendText(const std::string& utf8) { SetText(text_ + utf8); }

void InputField::Backspace() {
  if (text_.empty()) return;
  std::size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  SetText(text_.substr(0, i));
}

}  // namespace vx
