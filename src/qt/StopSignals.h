// A polite stop from outside (SIGTERM at logout, SIGINT from a terminal) as an event of the event
// thread, without waking the program while nothing arrives.
#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace numabe::qt {

// While it lives, SIGTERM and SIGINT run onStop on the thread that made it, from its event loop,
// within moments of their arrival: the signal handler only writes a byte into a pipe, and a socket
// notifier on the pipe's other end wakes the loop. One at a time in a process; the handlers that
// were there before are put back when it goes.
class StopSignals : public QObject {
 public:
  explicit StopSignals(std::function<void()> onStop);
  ~StopSignals() override;
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // False when the pipe or the handlers could not be set up; the program then simply runs on
  // without them.
  bool Active() const { return notifier_ != nullptr; }

 private:
  void Drain();

  std::function<void()> onStop_;
  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace numabe::qt
