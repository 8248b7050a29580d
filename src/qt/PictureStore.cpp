// Decoding the game's pictures, on demand or ahead on a worker thread.
#include "qt/PictureStore.h"

#include "game/AssetFiles.h"
#include "qt/StoredPicture.h"

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace numabe::qt {

namespace {

// The stored copy at copy of the picture at path, unless the picture was changed after the copy
// was made (by more than the second a copy made with it may share): then the picture itself.
QImage ReadCopyUnlessOlder(const std::string& path, const std::string& copy) {
  struct stat picture{}, stored{};
  if (stat(path.c_str(), &picture) == 0 && stat(copy.c_str(), &stored) == 0 && picture.st_mtime > stored.st_mtime)
    return QImage();
  return ReadStoredPicture(copy);
}

// The picture's stored copy, when the Data folder has one that reads.
QImage ReadStoredCopy(const std::string& path) {
  if (!assets::HasStoredCopy(path)) return QImage();
  return ReadCopyUnlessOlder(path, assets::StoredCopyOf(path));
}

// The picture already scaled to size, when the Data folder holds it stored at that size.
QImage ReadStoredScaledCopy(const std::string& path, int frameCount, QSize size) {
  if (frameCount > 1 || !assets::HasStoredScaledCopy(path)) return QImage();
  QImage scaled = ReadCopyUnlessOlder(path, assets::StoredScaledCopyOf(path, size.width(), size.height()));
  return scaled.size() == size ? scaled : QImage();
}

}  // namespace

QImage DecodePicture(const std::string& path) {
  QImage img = ReadStoredCopy(path);
  if (!img.isNull()) return img;  // in its drawing format, at a pixel ratio of 1, already
  QImageReader reader(QString::fromUtf8(path));
  img = reader.read();  // stays null when missing or unreadable
  if (img.isNull()) return img;
  // A file named name@2x.png comes with a pixel ratio of 2; the scene gives every picture its size,
  // so its pixels are taken as they are.
  img.setDevicePixelRatio(1);
  // Converted once here, on whichever thread decodes, instead of at every scaling.
  return InDrawingFormat(img);
}

QImage CutFrame(const QImage& whole, int frameCount, int frameIndex) {
  if (frameCount <= 1) return whole;
  const int frameWidth = whole.width() / frameCount;
  if (frameWidth <= 0) return whole;
  frameIndex = std::clamp(frameIndex, 0, frameCount - 1);
  // Separate frames so smooth scaling never samples the neighbouring frame.
  return whole.copy(frameIndex * frameWidth, 0, frameWidth, whole.height());
}

PictureStore::~PictureStore() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string PictureStore::ScaledKey(const std::string& path, int frameCount, int frameIndex, QSize size) {
  return path + '\n' + std::to_string(frameCount) + '\n' + std::to_string(frameIndex) + '\n' +
         std::to_string(size.width()) + 'x' + std::to_string(size.height());
}

void PictureStore::Prefetch(const std::vector<std::string>& first, const std::vector<std::string>& later) {
  std::lock_guard<std::mutex> lock(mutex_);
  // This work's later pictures wait for the next frame, and so do any still waiting from before.
  firstFrameShown_ = false;
  // Each path not known yet is promised to a paint that may ask for it before the worker is there.
  const auto claim = [&](const std::vector<std::string>& paths, std::deque<Job>& queue) {
    for (const std::string& path : paths) {
      if (path.empty() || whole_.count(path)) continue;
      Job job;
      job.path = path;
      whole_.emplace(path, job.promise.get_future().share());
      queue.push_back(std::move(job));
    }
  };
  claim(first, now_);
  claim(later, later_);
  if (now_.empty() && later_.empty()) return;
  StartWorker();
  wake_.notify_all();
}

void PictureStore::StartWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
}

void PictureStore::PrefetchScaled(const std::string& path, int frameCount, int frameIndex, QSize size) {
  if (path.empty() || size.isEmpty()) return;
  Prefetch({path}, {});
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string key = ScaledKey(path, frameCount, frameIndex, size);
  if (scaled_.count(key)) return;
  // After the picture's own decoding in the same queue, so the worker finds it decoded: a picture
  // kept for after the first frame is wanted now.
  auto waiting = std::find_if(later_.begin(), later_.end(), [&](const Job& j) { return j.path == path; });
  if (waiting != later_.end()) {
    now_.push_back(std::move(*waiting));
    later_.erase(waiting);
  }
  Job job;
  job.path = path;
  job.frameCount = frameCount;
  job.frameIndex = frameIndex;
  job.size = size;
  scaled_.emplace(key, job.promise.get_future().share());
  now_.push_back(std::move(job));
  // The picture may have been decoded by a paint already, so nothing else started the worker.
  StartWorker();
  wake_.notify_all();
}

void PictureStore::Fulfil(Job& job) {
  try {
    if (job.size.isEmpty()) {
      job.promise.set_value(DecodePicture(job.path));
      return;
    }
    // Stored at this size already: the picture itself need not even be decoded first.
    QImage stored = ReadStoredScaledCopy(job.path, job.frameCount, job.size);
    if (!stored.isNull()) {
      job.promise.set_value(std::move(stored));
      return;
    }
    std::shared_future<QImage> whole;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      whole = whole_.at(job.path);
    }
    // Decoded by now, or being decoded by a paint that took it from the queue.
    const QImage frame = CutFrame(whole.get(), job.frameCount, job.frameIndex);
    job.promise.set_value(frame.isNull() || frame.size() == job.size
                              ? frame
                              : frame.scaled(job.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } catch (...) {
    job.promise.set_exception(std::current_exception());  // a paint waiting for it shows it as missing
  }
}

void PictureStore::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !now_.empty() || (firstFrameShown_ && !later_.empty()); });
    if (stopping_) return;
    std::deque<Job>& queue = now_.empty() ? later_ : now_;
    Job job = std::move(queue.front());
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
  // Everything handed to the worker is made first, so no promise is left without its picture.
  firstFrameShown_ = true;
  wake_.notify_all();
  idle_.wait(lock, [this] { return !busy_ && now_.empty() && later_.empty(); });
  whole_.clear();
  frames_.clear();
  scaled_.clear();
}

bool PictureStore::Decoded(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = whole_.find(path);
  return it != whole_.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PictureStore::TakeQueued(const std::string& key, Job& job) {
  for (std::deque<Job>* queue : {&now_, &later_}) {
    auto queued = std::find_if(queue->begin(), queue->end(), [&](const Job& j) {
      return (j.size.isEmpty() ? j.path : ScaledKey(j.path, j.frameCount, j.frameIndex, j.size)) == key;
    });
    if (queued == queue->end()) continue;
    job = std::move(*queued);
    queue->erase(queued);
    return true;
  }
  return false;
}

QImage PictureStore::TakeScaled(const std::string& path, int frameCount, int frameIndex, QSize size) {
  std::shared_future<QImage> pending;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string key = ScaledKey(path, frameCount, frameIndex, size);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) return QImage();
    pending = it->second;
    scaled_.erase(it);
    Job job;
    // Not begun: the promise goes with the job, and the caller scales the picture sooner itself,
    // unless it lies stored at that size.
    if (TakeQueued(key, job)) return ReadStoredScaledCopy(path, frameCount, size);
  }
  try {
    return pending.get();
  } catch (const std::exception&) {
    return QImage();
  }
}

const QImage* PictureStore::Frame(const std::string& path, int frameCount, int frameIndex) {
  std::shared_future<QImage> pending;
  Job job;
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
    mine = TakeQueued(path, job);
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
  if (frameCount <= 1 || whole.width() / frameCount <= 0) return &whole;
  const std::string key = path + '\n' + std::to_string(frameCount) + '\n' + std::to_string(std::clamp(frameIndex, 0, frameCount - 1));
  std::lock_guard<std::mutex> lock(mutex_);
  auto f = frames_.find(key);
  if (f == frames_.end()) f = frames_.emplace(key, CutFrame(whole, frameCount, frameIndex)).first;
  return &f->second;
}

}  // namespace numabe::qt
