// The game's pictures decoded from their files, whole and cut into the frames of a strip. Pictures
// can be decoded ahead on a worker thread: those the window shows first, then, once its first frame
// is painted, all the others.
#pragma once
#include <QImage>
#include <QSize>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace numabe::qt {

class PictureStore {
 public:
  PictureStore() = default;
  ~PictureStore();  // lets the worker finish the picture in hand and stop
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // Frame frameIndex of the picture at the UTF-8 path, cut from frameCount frames side by side
  // (the whole picture when frameCount <= 1); null when the file is missing or unreadable, and
  // it is not tried again. Decodes the file now, or waits for the worker when it has it in hand.
  const QImage* Frame(const std::string& path, int frameCount, int frameIndex);

  // Hands the worker thread first, to decode in this order ahead of anything it still has for
  // later, and later, to decode after the next FirstFrameShown. Paths already decoded or on their
  // way are passed over. Returns at once: a call made while the worker is busy adds to its work.
  void Prefetch(const std::vector<std::string>& first, const std::vector<std::string>& later);
  // Lets the worker go on with the pictures that can wait.
  void FirstFrameShown();

  // Also has the worker make frame frameIndex of the picture at path (cut as Frame cuts it)
  // smoothly scaled to size, once it has decoded the picture (or read it from the Data folder
  // stored at that size); TakeScaled hands it over. For the large pictures of the first frame, so
  // the painting thread need not scale them.
  void PrefetchScaled(const std::string& path, int frameCount, int frameIndex, QSize size);
  // The picture PrefetchScaled asked for with exactly these, once: waits while the worker makes it.
  // When the worker has not begun it, the stored copy of that size if there is one. Null when none
  // was asked for, when the worker has not begun it and nothing is stored (the caller scales it
  // sooner itself), or when it could not be made.
  QImage TakeScaled(const std::string& path, int frameCount, int frameIndex, QSize size);
  // What names frame frameIndex of frameCount in the picture at path scaled to size, here and in
  // the painter's own cache of scaled pictures.
  static std::string ScaledKey(const std::string& path, int frameCount, int frameIndex, QSize size);

  // Waits for the worker's work and forgets every picture, so changed files are read again.
  void Clear();

  // Whether the picture at path has been decoded (or found unreadable) already.
  bool Decoded(const std::string& path) const;

 private:
  void Work();
  // Starts the worker thread unless it runs already; called with mutex_ held.
  void StartWorker();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // work to do, a frame shown, or the store going
  std::condition_variable idle_;  // the worker has nothing left it may do now
  bool firstFrameShown_ = false;
  bool stopping_ = false;
  bool busy_ = false;
  std::unordered_map<std::string, std::shared_future<QImage>> whole_;
  std::unordered_map<std::string, QImage> frames_;  // single frames of strips
  // Work promised and not begun: a picture to decode (no size) or a decoded one to scale.
  struct Job {
    std::string path;
    int frameCount = 1;
    int frameIndex = 0;
    QSize size;
    std::promise<QImage> promise;
  };
  // Makes the job's picture on the calling thread and hands it over.
  void Fulfil(Job& job);
  // Takes the queued job that makes key (a path, or ScaledKey's), when one is still waiting.
  bool TakeQueued(const std::string& key, Job& job);

  std::unordered_map<std::string, std::shared_future<QImage>> scaled_;  // by ScaledKey, until taken
  // The work the worker has not begun: what is wanted now, and what waits for a frame.
  std::deque<Job> now_, later_;
  std::thread worker_;
};

// The picture at path in the format the painter draws fastest (from its stored copy when the Data
// folder has one that reads); null when missing or unreadable.
QImage DecodePicture(const std::string& path);
// Frame frameIndex (clamped) of frameCount frames side by side in whole: whole itself when it has
// one frame or is narrower than its frame count.
QImage CutFrame(const QImage& whole, int frameCount, int frameIndex);

}  // namespace numabe::qt
