// Decoding the game's pictures, on demand or ahead on a worker thread.
#include "qt/PictureStore.h"

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <utility>

namespace numabe::qt {

QImage DecodePicture(const std::string& path) {
  QImageReader reader(QString::fromUtf8(path));
  QImage img = reader.read();  // stays null when missing or unreadable
  if (img.isNull()) return img;
  // A file named name@2x.png comes with a pixel ratio of 2; the scene gives every picture its size,
  // so its pixels are taken as they are.
  img.setDevicePixelRatio(1);
  // Converted once here, on whichever thread decodes, instead of at every scaling.
  return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

PictureStore::~PictureStore() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PictureStore::Prefetch(const std::vector<std::string>& first, const std::vector<std::string>& later) {
  std::lock_guard<std::mutex> lock(mutex_);
  // This work's later pictures wait for the next frame, and so do any still waiting from before.
  firstFrameShown_ = false;
  // Each path not known yet is promised to a paint that may ask for it before the worker is there.
  const auto claim = [&](const std::vector<std::string>& paths, auto& queue) {
    for (const std::string& path : paths) {
      if (path.empty() || whole_.count(path)) continue;
      std::promise<QImage> promise;
      whole_.emplace(path, promise.get_future().share());
      queue.emplace_back(path, std::move(promise));
    }
  };
  claim(first, now_);
  claim(later, later_);
  if (now_.empty() && later_.empty()) return;
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_all();
}

namespace {

void Fulfil(std::pair<std::string, std::promise<QImage>>& job) {
  try {
    job.second.set_value(DecodePicture(job.first));
  } catch (...) {
    job.second.set_exception(std::current_exception());  // a paint waiting for it shows it as missing
  }
}

}  // namespace

void PictureStore::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !now_.empty() || (firstFrameShown_ && !later_.empty()); });
    if (stopping_) return;
    auto& queue = now_.empty() ? later_ : now_;
    auto job = std::move(queue.front());
    queue.pop_front();
    busy_ = true;
    lock.unlock();
    Fulfil(job);
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void PictureStore::FirstFrameShown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
  }
  wake_.notify_all();
}

void PictureStore::Clear() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Everything handed to the worker is decoded first, so no promise is left without its picture.
  firstFrameShown_ = true;
  wake_.notify_all();
  idle_.wait(lock, [this] { return !busy_ && now_.empty() && later_.empty(); });
  whole_.clear();
  frames_.clear();
}

bool PictureStore::Decoded(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = whole_.find(path);
  return it != whole_.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const QImage* PictureStore::Frame(const std::string& path, int frameCount, int frameIndex) {
  std::shared_future<QImage> pending;
  std::pair<std::string, std::promise<QImage>> job;
  bool mine = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = whole_.find(path);
    if (it == whole_.end()) {
      std::promise<QImage> decoded;
      decoded.set_value(DecodePicture(path));
      it = whole_.emplace(path, decoded.get_future().share()).first;
    }
    pending = it->second;
    // Wanted now but not begun by the worker (still queued, perhaps for after the first frame):
    // decoded here rather than after whatever the worker has before it.
    for (auto* queue : {&now_, &later_}) {
      auto queued = std::find_if(queue->begin(), queue->end(), [&](const auto& j) { return j.first == path; });
      if (queued == queue->end()) continue;
      job = std::move(*queued);
      queue->erase(queued);
      mine = true;
      break;
    }
  }
  if (mine) Fulfil(job);
  // The future's value lives as long as the store keeps the future.
  const QImage* decoded = nullptr;
  try {
    decoded = &pending.get();
  } catch (const std::exception&) {
    return nullptr;  // the worker failed on it (out of memory): shown as missing
  }
  const QImage& whole = *decoded;
  if (whole.isNull()) return nullptr;
  if (frameCount <= 1) return &whole;
  const int frameWidth = whole.width() / frameCount;
  if (frameWidth <= 0) return &whole;  // narrower than its frame count: show it as it is
  frameIndex = std::clamp(frameIndex, 0, frameCount - 1);
  // Separate frames so smooth scaling never samples the neighbouring frame.
  const std::string key = path + '\n' + std::to_string(frameCount) + '\n' + std::to_string(frameIndex);
  std::lock_guard<std::mutex> lock(mutex_);
  auto f = frames_.find(key);
  if (f == frames_.end()) f = frames_.emplace(key, whole.copy(frameIndex * frameWidth, 0, frameWidth, whole.height())).first;
  return &f->second;
}

}  // namespace numabe::qt
