// SIGTERM and SIGINT through a self-pipe into the event loop.
#include "qt/StopSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace numabe::qt {
namespace {

int g_writeEnd = -1;  // the pipe end the handler writes to; -1 while no StopSignals lives
struct sigaction g_oldTerm {};
struct sigaction g_oldInt {};

extern "C" void OnStopSignal(int) {
  // Only async-signal-safe calls here: one byte into the pipe, errno left as it was.
  const int saved = errno;
  if (g_writeEnd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_writeEnd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
  if (g_writeEnd >= 0 || ::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipe_[0] = pipe_[1] = -1;
    return;
  }
  g_writeEnd = pipe_[1];
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &g_oldTerm);
  ::sigaction(SIGINT, &action, &g_oldInt);
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
}

StopSignals::~StopSignals() {
  if (pipe_[0] < 0) return;
  ::sigaction(SIGTERM, &g_oldTerm, nullptr);
  ::sigaction(SIGINT, &g_oldInt, nullptr);
  g_writeEnd = -1;
  delete notifier_;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void StopSignals::Drain() {
  // Several signals in a row ask for one stop.
  char bytes[64];
  bool any = false;
  while (::read(pipe_[0], bytes, sizeof bytes) > 0) any = true;
  if (any && onStop_) onStop_();
}

}  // namespace numabe::qt
