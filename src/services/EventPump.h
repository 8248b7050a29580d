// Lets pending events run while a handler waits, and sleeps the one event thread.
#pragma once

namespace numabe {

class IEventPump {
 public:
  virtual ~IEventPump() = default;
  // Processes the events that are pending now (clicks, timer ticks, animation steps) and returns.
  virtual void ProcessMessages() = 0;
  // Blocks the event thread for ms milliseconds; nothing runs meanwhile.
  virtual void Sleep(int ms) = 0;
};

}  // namespace numabe
