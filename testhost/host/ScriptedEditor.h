// The test host's editor window: plays a script of button presses and records what it showed.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/Editor.h"

namespace numabe::testhost {

class ScriptedEditor : public IEditorDialog {
 public:
  // One press on the open window: OK with a text (nullopt keeps the text as it stands), or Cancel.
  struct Press {
    bool ok = false;
    std::optional<std::u16string> text;
  };
  static Press Ok(std::u16string text) { return {true, std::move(text)}; }
  static Press OkAsShown() { return {true, std::nullopt}; }
  static Press Cancel() { return {false, std::nullopt}; }

  // Presses the scripted buttons until one closes the window. A window still open when the
  // script runs out is closed from its title bar.
  void ShowModal(const std::u16string& text, const EditorButtons& buttons) override {
    shown.push_back(text);
    if (whileOpen) std::exchange(whileOpen, nullptr)();
    std::u16string current = text;
    while (!presses.empty()) {
      Press press = std::move(presses.front());
      presses.pop_front();
      if (!press.ok) {
        buttons.cancel();
        return;
      }
      if (press.text) current = *press.text;
      const bool closed = buttons.ok(current);
      okResults.push_back(closed);
      if (closed) return;
    }
    ++titleBarCloses;
    buttons.cancel();
  }

  std::deque<Press> presses;
  // Runs once when the window next opens, before the first press: the world changing meanwhile.
  std::function<void()> whileOpen;
  std::vector<std::u16string> shown;  // the text of every opening
  std::vector<bool> okResults;        // what each OK press answered: true when the window closed
  int titleBarCloses = 0;
};

}  // namespace numabe::testhost
