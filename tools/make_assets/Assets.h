// The makers of the game's Data folder, one per kind of asset.
#pragma once
#include <QString>

#include "game/AssetFiles.h"

namespace assets {

// The name inside the Data folder of one of the game's files, e.g. "leaf.png".
inline QString DataName(const char* relative) {
  const std::string_view name = numabe::assets::FileName(relative);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The name of the same picture drawn at twice its size, for screens with more pixels than the
// window: "leaf.png" gives "leaf@2x.png".
inline QString TwiceName(const QString& name) {
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

// Each writes its files into the folder and throws std::runtime_error when it cannot.
void MakeScenePictures(const QString& folder);      // background.png, leaf.png and their @2x
void MakeSnailPictures(const QString& folder);      // snail_left.png, snail_right.png and their @2x
void MakeButtonPictures(const QString& folder);     // the seven command buttons
void MakeLetteringPictures(const QString& folder);  // title.png, logo.png and the result pictures
void MakeSounds(const QString& folder);             // the seven effects
void MakeTemplate(const QString& folder);           // tuikamondai.txt
// Beside each PNG of the first frame (numabe::assets::kStoredPictures), once those are written:
// the pixels the game decodes from it, stored as the painter draws them, and the background also
// scaled to the window as the painter scales it.
void MakeStoredPictures(const QString& folder);

// The program's icon at each of these sizes, as themeFolder/hicolor/<n>x<n>/apps/<name>.png: the
// layout of the desktop's icon theme, installed as it is.
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256};
void MakeIcons(const QString& themeFolder, const QString& name);

}  // namespace assets
