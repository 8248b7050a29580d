// The modal editor window for the player's proverb file: it shows a text and reports its buttons.
#pragma once
#include <functional>
#include <string>

namespace numabe {

// What the editor's buttons do; the editor's owner decides, the window only reports.
struct EditorButtons {
  // OK with the edited text (lines separated by '\n'). True closes the window; false keeps it
  // open with the text as it is, so nothing typed is lost.
  std::function<bool(const std::u16string& text)> ok;
  // Cancel, and closing the window from its title bar.
  std::function<void()> cancel;
};

class IEditorDialog {
 public:
  virtual ~IEditorDialog() = default;
  // Shows text (lines separated by '\n') modally, with the keyboard focus in the text and the
  // caret at its very start, and returns when the window has closed through the buttons.
  virtual void ShowModal(const std::u16string& text, const EditorButtons& buttons) = 0;
};

}  // namespace numabe
