// Writing and mapping pictures stored in their drawing format.
#include "qt/StoredPicture.h"

#include <QSaveFile>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numabe::qt {
namespace {

// The header, in this machine's byte order: the file is made by the build for the same machine,
// and a file of the other order is refused by its marker rather than read wrong.
struct Header {
  char magic[8];
  uint32_t byteOrder;
  uint32_t width;
  uint32_t height;
  uint32_t format;  // a QImage::Format, one of the two drawing formats
  uint32_t bytesPerLine;
  uint32_t reserved;
};
static_assert(sizeof(Header) == 32, "the pixels start 32 bytes in, aligned for the painter's copies");

constexpr char kMagic[8] = {'n', 'u', 'm', 'a', 'p', 'i', 'x', '1'};
constexpr uint32_t kByteOrder = 0x01020304;
constexpr uint32_t kLargestSide = 16384;

struct Mapping {
  void* address;
  size_t length;
};

void Unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  munmap(mapping->address, mapping->length);
  delete mapping;
}

bool DrawingFormat(uint32_t format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QImage InDrawingFormat(const QImage& picture) {
  return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
}

bool WriteStoredPicture(const QImage& picture, const QString& path) {
  if (picture.isNull()) return false;
  const QImage img = InDrawingFormat(picture);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.byteOrder = kByteOrder;
  header.width = static_cast<uint32_t>(img.width());
  header.height = static_cast<uint32_t>(img.height());
  header.format = static_cast<uint32_t>(img.format());
  header.bytesPerLine = header.width * 4;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(reinterpret_cast<const char*>(&header), sizeof header) != qint64(sizeof header)) return false;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const char*>(img.constScanLine(y));
    if (file.write(line, header.bytesPerLine) != qint64(header.bytesPerLine)) return false;
  }
  return file.commit();
}

QImage ReadStoredPicture(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QImage();
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < off_t(sizeof(Header))) {
    close(fd);
    return QImage();
  }
  const size_t length = static_cast<size_t>(st.st_size);
  // Mapped, not read: only the pages the painter touches are brought in, from the page cache, and
  // the pixels are never copied.
  void* address = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (address == MAP_FAILED) return QImage();
  Header header;
  std::memcpy(&header, address, sizeof header);
  const uint64_t pixels = uint64_t(header.bytesPerLine) * header.height;
  const bool fits = std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.byteOrder == kByteOrder &&
                    DrawingFormat(header.format) && header.width > 0 && header.height > 0 &&
                    header.width <= kLargestSide && header.height <= kLargestSide &&
                    header.bytesPerLine >= header.width * 4 && header.bytesPerLine % 4 == 0 &&
                    sizeof(Header) + pixels == length;
  if (!fits) {
    munmap(address, length);
    return QImage();
  }
  auto* mapping = new Mapping{address, length};
  // A const buffer: QImage copies it before any write, so the read-only pages are never written.
  const auto* bits = static_cast<const uchar*>(address) + sizeof(Header);
  QImage img(bits, static_cast<int>(header.width), static_cast<int>(header.height), header.bytesPerLine,
             static_cast<QImage::Format>(header.format), Unmap, mapping);
  if (img.isNull()) Unmap(mapping);
  return img;
}

}  // namespace numabe::qt
