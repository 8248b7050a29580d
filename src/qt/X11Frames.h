// The game window's timed frames sent straight to the X server, past Qt's backing store.
#pragma once
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QWidget;
class QWindow;

namespace numabe::qt {

// A frame that the clock brings (a step of the snail's strip, of a colour flash) is painted into an
// image of its own rectangle and handed to the X server on Qt's own connection: from memory shared
// with the server when it offers that (MIT-SHM), else in the request itself (PutImage).
// Qt's road costs more for the same pixels: before each paint of an area it has sent from shared
// memory, its backing store waits for a reply from the server, and the frame wakes Qt's event
// reader thread as well. Everything else (the first frame, exposures, clicks, dialogs, full screen
// changes) still goes through Qt, and so do the areas these frames painted once the server asks for
// them again: Qt's backing store does not hold these frames, so before Qt answers an exposure it
// is told to repaint them.
class X11Frames {
 public:
  using Paint = std::function<void(QPainter& painter, const QRegion& region)>;

  // Null unless window is shown through Qt's X11 platform on a true-colour visual of 24 bits in
  // 32-bit pixels, the order Qt's images hold them in, or when NUMABE_X11_FRAMES=0 asks for Qt's
  // road alone. Asks the server once for the window's depth and visual.
  static std::unique_ptr<X11Frames> For(QWidget& window);
  ~X11Frames();
  X11Frames(const X11Frames&) = delete;
  X11Frames& operator=(const X11Frames&) = delete;

  // This road can show the window's pixels as Qt would: the window is exposed, it is still the
  // native window this was made for, and its device pixel ratio is a whole number.
  bool Ready() const;
  // Paints region (window coordinates) rectangle by rectangle with paint, at the window's device
  // pixel ratio, and sends it to the server. Only when Ready().
  void Send(const QRegion& region, const Paint& paint);
  // Qt painted region itself: its backing store holds it again.
  void PaintedByQt(const QRegion& region) { stale_ -= region; }
  // The native window this paints on.
  unsigned Drawable() const { return drawable_; }
  // What Send painted that Qt's backing store does not hold.
  const QRegion& Stale() const { return stale_; }
  // The frames go through memory shared with the server.
  bool Shares() const { return shared_ != nullptr; }

 private:
  class ExposeWatch;
  struct Shared;
  X11Frames(QWidget& window, unsigned drawable);
  QImage& Scratch(QSize pixels);
  void Put(const QImage& image, QPoint at);
  bool PutShared(const QImage& image, QPoint at);

  QWidget& window_;
  unsigned drawable_;
  unsigned gc_ = 0;
  unsigned maxRequestBytes_ = 0;
  QRegion stale_;
  QPointer<QWindow> watched_;  // Qt deletes it when the native window is made again
  std::unique_ptr<ExposeWatch> watch_;
  std::vector<QImage> scratch_;  // the last few sizes painted, newest last
  std::unique_ptr<Shared> shared_;
};

}  // namespace numabe::qt
