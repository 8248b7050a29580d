// Modal dialogs the rules may open: a message with OK, and a Yes/No question.
#pragma once
#include <string>

namespace numabe {

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // Shows a message with an OK button and returns when it is closed.
  virtual void ShowMessage(const std::u16string& text) = 0;
  // Asks a Yes/No question; true for Yes.
  virtual bool Confirm(const std::u16string& text) = 0;
};

}  // namespace numabe
