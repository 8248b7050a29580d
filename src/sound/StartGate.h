// Holds work on a worker thread back until the program lets it go: the sound device and the speech
// engine start loading once the window's first frame is on screen, not while it is being made.
#pragma once
#include <condition_variable>
#include <mutex>

namespace numabe {

class StartGate {
 public:
  // Lets the work waiting at the gate go, and any that comes later pass straight through.
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  // Waits until the gate is open.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }
  bool IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

}  // namespace numabe
