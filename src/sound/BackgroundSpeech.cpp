// Loading the speech engine on a worker thread and waiting for it at first use.
#include "sound/BackgroundSpeech.h"

namespace numabe {

BackgroundSpeech::~BackgroundSpeech() {
  // The worker must not outlive the inner speech it is loading.
  if (!loading_.valid()) return;
  if (gate_) gate_->Open();
  loading_.wait();
}

bool BackgroundSpeech::Create() {
  if (loading_.valid() || created_) return true;
  loading_ = std::async(std::launch::async, [this] {
    if (gate_) gate_->Wait();
    return inner_.Create();
  });
  return true;
}

bool BackgroundSpeech::Loaded() {
  if (!loading_.valid()) return created_;
  if (gate_) gate_->Open();  // wanted now
  created_ = loading_.get();
  return created_;
}

void BackgroundSpeech::PlaySync(const std::u16string& notation, int speed) {
  if (Loaded()) inner_.PlaySync(notation, speed);
}

void BackgroundSpeech::Release() {
  if (Loaded()) inner_.Release();
  created_ = false;
}

}  // namespace numabe
