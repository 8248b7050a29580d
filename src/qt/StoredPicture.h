// Pictures stored as the painter draws them: the pixels of a QImage in its drawing format behind a
// small header, read by mapping the file, with no decoding, inflating or converting.
#pragma once
#include <QImage>
#include <QString>
#include <string>

namespace numabe::qt {

// The picture in the format the painter draws fastest: premultiplied when it has an alpha channel,
// 32-bit opaque pixels otherwise. Every picture the painter draws is in one of these two.
QImage InDrawingFormat(const QImage& picture);

// Writes picture, in its drawing format, to path: replaced in one step (a game running from the
// same folder keeps the file it mapped). False when it cannot be written.
bool WriteStoredPicture(const QImage& picture, const QString& path);

// The picture stored at the UTF-8 path, its pixels the file's own pages mapped read-only: a write
// to the image copies it first, and the file stays as it is. Null when the file is missing, is
// not a stored picture of this machine's byte order, or is cut short.
QImage ReadStoredPicture(const std::string& path);

}  // namespace numabe::qt
