// Zips in memory with libzip (loaded on first use); every entry's name and size judged by the engine before it is inflated.
#include "qt/CarryZip.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "qt/ZipLibrary.h"
#include "store/CarriedSet.h"

namespace numabe::qt {
namespace {

// Packs files into zip bytes and reads them back, keeping everything in memory. SetOfPicked sorts
// the player's choice: a lone zip goes on to SetOfZip, loose files are read directly. Both routes
// pass the whole listing through CarriedEntriesRefusal before taking contents, and return either a
// full set or a refusal with no files. ZipOf reports failure by throwing instead. The restart flag
// is separate state that the zip code does not touch.
bool restartAsked = false;

// Discards instead of closing, since archives held this way are opened read-only and have nothing
// to write back; this also releases the archive's source.
struct ZipCloser {
  void operator()(zip_t* z) const { LoadZip().zip_discard(z); }  // loaded: the archive was opened
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

CarriedSet Refused(CarryFault fault, std::string file = {}) { return CarriedSet{{}, CarryRefusal{fault, std::move(file)}}; }

}  // namespace

std::string ZipOf(const std::vector<CarriedFile>& files) {
  const ZipFunctions& zip = Zip();
  zip_error_t error;
  zip.zip_error_init(&error);
  // Starts as an empty buffer that libzip grows as it writes.
  zip_source_t* buffer = zip.zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) throw std::runtime_error("zip: no buffer");
  zip_t* archive = zip.zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) {
    // A failed open leaves the source with the caller; a successful one hands it to the archive.
    zip.zip_source_free(buffer);
    throw std::runtime_error("zip: cannot open the buffer");
  }
  // The buffer outlives the archive's close: the zip is read from it afterwards.
  zip.zip_source_keep(buffer);
  for (const CarriedFile& f : files) {
    // The final 0 leaves the bytes owned by files: libzip reads them only in zip_close, so they
    // must stay unchanged until then.
    zip_source_t* data = zip.zip_source_buffer(archive, f.bytes.data(), f.bytes.size(), 0);
    // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry. Once added, data belongs
    // to the archive, so it is freed here only on failure.
    if (!data || zip.zip_file_add(archive, f.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (data) zip.zip_source_free(data);
      zip.zip_discard(archive);
      // Gives back the extra reference taken by zip_source_keep; the discard above dropped only
      // the archive's own.
      zip.zip_source_free(buffer);
      throw std::runtime_error("zip: cannot add " + f.name);
    }
  }
  if (zip.zip_close(archive) < 0) {
    // A failed close leaves the archive open, so it must still be discarded.
    zip.zip_discard(archive);
    zip.zip_source_free(buffer);
    throw std::runtime_error("zip: cannot write");
  }
  std::string bytes;
  zip_stat_t st;
  zip.zip_stat_init(&st);
  if (zip.zip_source_stat(buffer, &st) == 0 && zip.zip_source_open(buffer) == 0) {
    bytes.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t got = zip.zip_source_read(buffer, bytes.data(), st.size);
    zip.zip_source_close(buffer);
    if (got != static_cast<zip_int64_t>(st.size)) bytes.clear();
  }
  zip.zip_source_free(buffer);
  // Catches failed or short reads, and also an empty file list, for which libzip writes no
  // archive.
  if (bytes.empty()) throw std::runtime_error("zip: cannot read what was written");
  return bytes;
}

CarriedSet SetOfZip(const std::string& bytes) {
  const ZipFunctions& zip = Zip();
  zip_error_t error;
  zip.zip_error_init(&error);
  // Borrows bytes without copying, so the caller's string must outlive the archive.
  zip_source_t* source = zip.zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) return Refused(CarryFault::Damaged);
  ZipPtr archive(zip.zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    // Needed only here: after a successful open, ZipPtr releases the source on every return.
    zip.zip_source_free(source);
    return Refused(CarryFault::Damaged);
  }
  const zip_int64_t count = zip.zip_get_num_entries(archive.get(), 0);
  if (count < 0) return Refused(CarryFault::Damaged);
  // Counted before listed: a zip of a million entries is refused without reading their names.
  if (static_cast<std::size_t>(count) > CarriedFileNames().size()) return Refused(CarryFault::TooMany);
  std::vector<CarriedEntry> entries;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip.zip_stat_init(&st);
    // The valid bits tell which fields libzip filled in; without them the name and size mean
    // nothing.
    if (zip.zip_stat_index(archive.get(), i, 0, &st) < 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
      return Refused(CarryFault::Damaged);
    }
    entries.push_back(CarriedEntry{st.name, st.size});
  }
  // Must come before the loop below, which allocates memory by the sizes the zip itself claims.
  if (auto refusal = CarriedEntriesRefusal(entries)) return CarriedSet{{}, refusal};

  CarriedSet set;
  for (zip_int64_t i = 0; i < count; ++i) {
    const CarriedEntry& entry = entries[static_cast<std::size_t>(i)];
    zip_file_t* file = zip.zip_fopen_index(archive.get(), i, 0);
    if (!file) return Refused(CarryFault::Damaged, entry.name);
    // One byte more than claimed tells a file that inflates past its claim without inflating it all.
    std::string data(static_cast<std::size_t>(entry.size) + 1, '\0');
    zip_int64_t got = 0;
    // Reads on to the end of the entry, where libzip checks the checksum and reports a mismatch as
    // a negative count.
    while (got < static_cast<zip_int64_t>(data.size())) {
      const zip_int64_t n = zip.zip_fread(file, data.data() + got, data.size() - static_cast<std::size_t>(got));
      if (n < 0) {
        zip.zip_fclose(file);
        return Refused(CarryFault::Damaged, entry.name);
      }
      if (n == 0) break;
      got += n;
    }
    zip.zip_fclose(file);
    // For a claim of 10 bytes the buffer holds 11: got is 10 for an honest entry, 11 for a longer
    // one and perhaps 7 for a cut one; only 10 passes.
    if (got != static_cast<zip_int64_t>(entry.size)) return Refused(CarryFault::Damaged, entry.name);
    data.resize(static_cast<std::size_t>(got));
    set.files.push_back(CarriedFile{entry.name, std::move(data)});
  }
  return set;
}

CarriedSet SetOfPicked(const QStringList& paths) {
  auto read = [](const QString& path, qint64 limit) -> std::optional<std::string> {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes.toStdString();
  };
  if (paths.size() == 1 && paths.front().endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
    // A zip of our six small files is far below this; a larger one is no zip of ours.
    const qint64 largest = static_cast<qint64>(CarriedFileNames().size() * kLargestCarriedFile) + 4096;
    // The one extra byte tells a file over the limit from one exactly at it.
    const auto bytes = read(paths.front(), largest + 1);
    if (!bytes || static_cast<qint64>(bytes->size()) > largest) return Refused(CarryFault::Damaged);
    return SetOfZip(*bytes);
  }
  CarriedSet set;
  std::vector<CarriedEntry> entries;
  for (const QString& path : paths) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    entries.push_back(CarriedEntry{name, static_cast<std::uint64_t>(QFileInfo(path).size())});
  }
  if (auto refusal = CarriedEntriesRefusal(entries)) return CarriedSet{{}, refusal};
  for (const QString& path : paths) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    auto bytes = read(path, static_cast<qint64>(kLargestCarriedFile) + 1);
    if (!bytes) return Refused(CarryFault::Damaged, name);
    set.files.push_back(CarriedFile{name, std::move(*bytes)});
  }
  return set;
}

// Nothing here resets the flag, so one request holds until the program ends.
void AskRestart() { restartAsked = true; }
bool RestartAsked() { return restartAsked; }

}  // namespace numabe::qt
