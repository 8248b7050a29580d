// Timed frames of the game window painted into images of their own and put on the X server.
#include "qt/X11Frames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace numabe::qt {
namespace {

constexpr size_t kScratchImages = 4;  // a crawl's rectangle, a leaf or two, a counter

xcb_connection_t* Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The visual's description among the server's screens; null when unknown.
const xcb_visualtype_t* FindVisual(xcb_connection_t* c, xcb_visualid_t id) {
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
        if (visuals.data->visual_id == id) return visuals.data;
      }
    }
  }
  return nullptr;
}

// Pixels of this depth are 32 bits each, rows padded to 32 bits: the layout of a 32-bit QImage.
bool Holds32BitPixels(xcb_connection_t* c, uint8_t depth) {
  for (auto formats = xcb_setup_pixmap_formats_iterator(xcb_get_setup(c)); formats.rem; xcb_format_next(&formats)) {
    if (formats.data->depth == depth) return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
  }
  return false;
}

}  // namespace

// Before Qt answers an exposure from its backing store, what this road painted since Qt last
// painted is marked for Qt to repaint, so that Qt's answer shows the latest frame and not the one
// its backing store kept.
class X11Frames::ExposeWatch : public QObject {
 public:
  explicit ExposeWatch(X11Frames& frames) : frames_(frames) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && !frames_.stale_.isEmpty()) {
      frames_.window_.update(frames_.stale_);
      frames_.stale_ = QRegion();
    }
    return false;
  }

 private:
  X11Frames& frames_;
};

std::unique_ptr<X11Frames> X11Frames::For(QWidget& window) {
  const char* wanted = std::getenv("NUMABE_X11_FRAMES");
  if (wanted && std::strcmp(wanted, "0") == 0) return nullptr;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  xcb_connection_t* c = Connection();
  if (!c || QSysInfo::ByteOrder != QSysInfo::LittleEndian) return nullptr;
  if (xcb_get_setup(c)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return nullptr;
  const auto drawable = static_cast<xcb_window_t>(window.winId());
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, drawable), nullptr);
  const xcb_visualtype_t* visual = attributes ? FindVisual(c, attributes->visual) : nullptr;
  // Qt paints such a window into images of 0xAARRGGBB pixels, and so does this road.
  const bool fits = geometry && geometry->depth == 24 && Holds32BitPixels(c, 24) && visual &&
                    visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xFF0000 &&
                    visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
  std::free(geometry);
  std::free(attributes);
  if (!fits) return nullptr;
  return std::unique_ptr<X11Frames>(new X11Frames(window, drawable));
}

X11Frames::X11Frames(QWidget& window, unsigned drawable) : window_(window), drawable_(drawable) {
  xcb_connection_t* c = Connection();
  gc_ = xcb_generate_id(c);
  const uint32_t noExposures = 0;
  xcb_create_gc(c, gc_, drawable_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // In 4-byte units, the request's own header included.
  maxRequestBytes_ = xcb_get_maximum_request_length(c) * 4 - sizeof(xcb_put_image_request_t);
}

X11Frames::~X11Frames() {
  if (watched_) watched_->removeEventFilter(watch_.get());
  if (xcb_connection_t* c = Connection()) xcb_free_gc(c, gc_);
}

QImage& X11Frames::Scratch(QSize pixels) {
  auto same = std::find_if(scratch_.begin(), scratch_.end(), [&](const QImage& i) { return i.size() == pixels; });
  if (same != scratch_.end()) {
    std::rotate(same, same + 1, scratch_.end());
  } else {
    if (scratch_.size() == kScratchImages) scratch_.erase(scratch_.begin());
    scratch_.emplace_back(pixels, QImage::Format_ARGB32_Premultiplied);
  }
  return scratch_.back();
}

bool X11Frames::Ready() const {
  const qreal ratio = window_.devicePixelRatioF();
  const long scale = std::lround(ratio);
  const QWindow* handle = window_.windowHandle();
  return scale >= 1 && std::abs(ratio - static_cast<qreal>(scale)) < 1e-9 && handle && handle->isExposed() &&
         window_.internalWinId() == drawable_;
}

void X11Frames::Send(const QRegion& region, const Paint& paint) {
  const int scale = static_cast<int>(std::lround(window_.devicePixelRatioF()));
  QWindow* handle = window_.windowHandle();
  if (handle != watched_) {
    if (watched_) watched_->removeEventFilter(watch_.get());
    if (!watch_) watch_ = std::make_unique<ExposeWatch>(*this);
    handle->installEventFilter(watch_.get());
    watched_ = handle;
  }
  for (const QRect& r : region) {
    QImage& image = Scratch(r.size() * scale);
    image.setDevicePixelRatio(scale);
    {
      QPainter p(&image);
      p.translate(-r.topLeft());
      paint(p, QRegion(r));
    }
    Put(image, r.topLeft() * scale);
  }
  xcb_flush(Connection());
  stale_ += region;
}

void X11Frames::Put(const QImage& image, QPoint at) {
  xcb_connection_t* c = Connection();
  const auto rowBytes = static_cast<uint32_t>(image.bytesPerLine());
  const int rowsPerRequest = std::max<int>(1, static_cast<int>(maxRequestBytes_ / rowBytes));
  for (int y = 0; y < image.height(); y += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, image.height() - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable_, gc_, static_cast<uint16_t>(image.width()),
                  static_cast<uint16_t>(rows), static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y() + y), 0, 24,
                  rowBytes * static_cast<uint32_t>(rows), image.constScanLine(y));
  }
}

}  // namespace numabe::qt
