// The game's pictures decoded from their files, whole and cut into the frames of a strip. Pictures
// can be decoded ahead on a worker thread: those the window shows first, then, once its first frame
// is painted, all the others.
#pragma once
#include <QImage>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace numabe::qt {

class PictureStore {
 public:
  PictureStore() = default;
  ~PictureStore();  // waits for the worker
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // Frame frameIndex of the picture at the UTF-8 path, cut from frameCount frames side by side
  // (the whole picture when frameCount <= 1); null when the file is missing or unreadable, and
  // it is not tried again. Decodes the file now, or waits for the worker when it has it in hand.
  const QImage* Frame(const std::string& path, int frameCount, int frameIndex);

  // Decodes first (in this order), then, after the next FirstFrameShown, later, on one worker
  // thread; paths already decoded or on their way are passed over. Another call lets the previous
  // work finish first.
  void Prefetch(const std::vector<std::string>& first, const std::vector<std::string>& later);
  // Lets the worker go on with the pictures that can wait.
  void FirstFrameShown();

  // Waits for the worker and forgets every picture, so changed files are read again.
  void Clear();

  // Whether the picture at path has been decoded (or found unreadable) already.
  bool Decoded(const std::string& path) const;

 private:
  void Wait();

  mutable std::mutex mutex_;
  std::condition_variable shown_;
  bool firstFrameShown_ = false;
  std::unordered_map<std::string, std::shared_future<QImage>> whole_;
  std::unordered_map<std::string, QImage> frames_;  // single frames of strips
  std::future<void> worker_;
};

// The picture at path in the format the painter draws fastest; null when missing or unreadable.
QImage DecodePicture(const std::string& path);

}  // namespace numabe::qt
