// Font lookup with fallback, remembered per family name because the font database is slow.
#include "qt/GameFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace numabe::qt {
namespace {

bool Installed(const QString& family) {
  static std::unordered_map<std::string, bool> known;
  auto key = family.toStdString();
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  bool found = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
  known.emplace(key, found);
  return found;
}

QString ResolveFamily(const std::string& family) {
  if (!family.empty()) {
    QString wanted = QString::fromUtf8(family);
    if (Installed(wanted)) return wanted;
  }
  static const QString fallback = [] {
    QString def = QString::fromUtf8(kDefaultFontFamily);
    return Installed(def) ? def : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return fallback;
}

}  // namespace

QFont GameFont(const std::string& family, float pixelSize) {
  QFont font(ResolveFamily(family));
  // Fonts in a Qt font take whole pixels; the game only uses whole sizes anyway.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace numabe::qt
