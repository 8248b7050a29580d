// The dialogs and the event pump as the rules use them: the screen shows the state before a wait.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "services/Dialogs.h"
#include "services/EventPump.h"

namespace numabe {

// A host paints while a rule waits (a pump, a modal dialog), so whatever the rule has changed so
// far is drawn first; otherwise the player would look at the board as the last event left it.
class DrawnDialogs final : public IDialogs {
 public:
  DrawnDialogs(IDialogs& dialogs, std::function<void()> draw) : dialogs_(dialogs), draw_(std::move(draw)) {}
  void ShowMessage(const std::u16string& text) override {
    draw_();
    dialogs_.ShowMessage(text);
  }
  Answer Ask(const std::u16string& text) override {
    draw_();
    return dialogs_.Ask(text);
  }

 private:
  IDialogs& dialogs_;
  std::function<void()> draw_;
};

class DrawnPump final : public IEventPump {
 public:
  DrawnPump(IEventPump& pump, std::function<void()> draw) : pump_(pump), draw_(std::move(draw)) {}
  void ProcessMessages() override {
    draw_();
    pump_.ProcessMessages();
  }
  void Sleep(int ms) override {
    draw_();
    pump_.Sleep(ms);
  }

 private:
  IEventPump& pump_;
  std::function<void()> draw_;
};

}  // namespace numabe
