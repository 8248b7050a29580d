// Timed frames of the game window painted into images of their own and put on the X server.
#include "qt/X11Frames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace numabe::qt {
namespace {

// Images of the sizes painted lately (a crawl's rectangle, a leaf or two, a counter, the rows
// between them), kept so that neither they nor their paint engines are made again at each frame;
// a larger one, rare, is let go after its frame.
constexpr size_t kScratchImages = 8;
constexpr qsizetype kLargestKept = 256 * 1024;
// Each half of the memory shared with the server: nine frames of the snail's crawl at pixel ratio
// 1, two at ratio 2. A larger frame goes in the request itself.
constexpr size_t kSharedHalf = 1 << 20;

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

// Frames are written into one half of the shared memory after another. When a half is full, a
// request that the server answers is sent after its frames; by the time that half comes round
// again the answer has long been there, and once it has come the server has read every frame
// before it, so the half can be written again without a wait (the same proof Qt's own backing
// store waits for before each paint).
struct X11Frames::Shared {
  xcb_shm_seg_t segment = 0;
  uchar* memory = nullptr;
  int half = 0;     // the half being written
  size_t used = 0;  // bytes of it written
  std::array<std::optional<xcb_get_input_focus_cookie_t>, 2> read;  // answered once the half is read

  // Memory the server can read, or null when it will not attach it (another machine, another
  // namespace, no MIT-SHM).
  static std::unique_ptr<Shared> Attach(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;
    const int id = shmget(IPC_PRIVATE, 2 * kSharedHalf, IPC_CREAT | 0600);
    if (id == -1) return nullptr;
    void* memory = shmat(id, nullptr, 0);
    auto shared = std::make_unique<Shared>();
    shared->segment = xcb_generate_id(c);
    xcb_generic_error_t* error =
        memory == reinterpret_cast<void*>(-1)
            ? nullptr
            : xcb_request_check(c, xcb_shm_attach_checked(c, shared->segment, static_cast<uint32_t>(id), 1));
    // Gone once both sides have let go of it.
    shmctl(id, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) return nullptr;
    if (error) {
      std::free(error);
      shmdt(memory);
      return nullptr;
    }
    shared->memory = static_cast<uchar*>(memory);
    return shared;
  }

  void Detach(xcb_connection_t* c) {
    for (auto& r : read) {
      if (r && c) xcb_discard_reply(c, r->sequence);
    }
    if (c) xcb_shm_detach(c, segment);
    shmdt(memory);
  }

  // The offset of room for bytes in the shared memory.
  size_t Room(xcb_connection_t* c, size_t bytes) {
    if (used + bytes > kSharedHalf) {
      read[half] = xcb_get_input_focus(c);
      half = 1 - half;
      used = 0;
      if (read[half]) {
        std::free(xcb_get_input_focus_reply(c, *read[half], nullptr));
        read[half].reset();
      }
    }
    const size_t offset = static_cast<size_t>(half) * kSharedHalf + used;
    used += (bytes + 63) & ~size_t{63};
    return offset;
  }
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
  const char* shared = std::getenv("NUMABE_X11_SHARED");
  if (!shared || std::strcmp(shared, "0") != 0) shared_ = Shared::Attach(c);
}

X11Frames::~X11Frames() {
  if (watched_) watched_->removeEventFilter(watch_.get());
  xcb_connection_t* c = Connection();
  if (shared_) shared_->Detach(c);
  if (c) xcb_free_gc(c, gc_);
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
    if (image.sizeInBytes() > kLargestKept) scratch_.pop_back();
  }
  xcb_flush(Connection());
  stale_ += region;
}

bool X11Frames::PutShared(const QImage& image, QPoint at) {
  const auto bytes = static_cast<size_t>(image.sizeInBytes());
  if (!shared_ || bytes > kSharedHalf) return false;
  xcb_connection_t* c = Connection();
  const size_t offset = shared_->Room(c, bytes);
  std::memcpy(shared_->memory + offset, image.constBits(), bytes);
  const auto w = static_cast<uint16_t>(image.width()), h = static_cast<uint16_t>(image.height());
  xcb_shm_put_image(c, drawable_, gc_, w, h, 0, 0, w, h, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 24,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared_->segment, static_cast<uint32_t>(offset));
  return true;
}

void X11Frames::Put(const QImage& image, QPoint at) {
  if (PutShared(image, at)) return;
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
