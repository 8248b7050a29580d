// Modal dialogs the rules may open: a message with OK, and a Yes/No question.
#pragma once
#include <string>

namespace numabe {

// What the player did with a Yes/No question: a button, or closing it without one (Escape, the
// title bar's close).
enum class Answer { Yes, No, Cancelled };

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // Shows a message with an OK button and returns when it is closed.
  virtual void ShowMessage(const std::u16string& text) = 0;
  // Asks a Yes/No question and returns the answer; each caller decides what a question closed
  // without one means, as it is neither Yes nor No.
  virtual Answer Ask(const std::u16string& text) = 0;
};

}  // namespace numabe
