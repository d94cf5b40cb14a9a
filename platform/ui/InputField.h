#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace vx {

class Text;
class Graphic;

/// A one-line text entry: a tap focuses it (SDL text input starts), typed text goes into
/// `text` up to `characterLimit` characters, Return or a tap elsewhere ends the edit.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric, Name };

  Text* textComponent = nullptr;
  /// Shown while the text is empty.
  Graphic* placeholder = nullptr;
  int characterLimit = 0;  ///< 0 = no limit; counted in UTF-8 characters
  ContentType contentType = ContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Applies the limit and content type; fires onValueChanged when it changed.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Called by the input module.
  void AppendText(const std::string& utf8);
  void Backspace();

  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEvent& e) override;

 private:
  std::string Filter(std::string value) const;
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace vx
