#pragma once
// What a pop-up shows, handed to Popup<T>::Init.
#include <functional>
#include <string>
#include <utility>

namespace vx {

class PopupParameters {
 public:
  virtual ~PopupParameters() = default;
  const std::string& Title() const { return title_; }
  const std::string& Content() const { return content_; }

 protected:
  PopupParameters(std::string title, std::string content)
      : title_(std::move(title)), content_(std::move(content)) {}

 private:
  std::string title_;
  std::string content_;
};

class SingleChoicePopupParameters : public PopupParameters {
 public:
  SingleChoicePopupParameters(std::string title, std::string content, std::string buttonText,
                              std::function<void()> onButtonClick)
      : PopupParameters(std::move(title), std::move(content)),
        buttonText_(std::move(buttonText)),
        onButtonClick_(std::move(onButtonClick)) {}
  const std::string& ButtonText() const { return buttonText_; }
  const std::function<void()>& OnButtonClick() const { return onButtonClick_; }

 private:
  std::string buttonText_;
  std::function<void()> onButtonClick_;
};

}  // namespace vx
