// make_assets <data-dir> <icon-dir> <app-id>: draws, synthesizes and writes every file of the game's
// Data folder, and draws the program's icon into an icon theme's folders under the given name.
#include <QDir>
#include <QGuiApplication>

#include <exception>
#include <iostream>

#include "Art.h"
#include "Assets.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::cerr << "usage: make_assets <data-dir> <icon-dir> <app-id>\n";
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString icons = QString::fromLocal8Bit(argv[2]);
  for (int i : {1, 2}) {
    if (!QDir().mkpath(QString::fromLocal8Bit(argv[i]))) {
      std::cerr << "make_assets: cannot create " << argv[i] << "\n";
      return 1;
    }
  }
  try {
    art::RequireJapaneseFonts();
    assets::MakeScenePictures(folder);
    assets::MakeSnailPictures(folder);
    assets::MakeButtonPictures(folder);
    assets::MakeLetteringPictures(folder);
    assets::MakeSounds(folder);
    assets::MakeTemplate(folder);
    assets::MakeStoredPictures(folder);
    assets::MakeIcons(icons, QString::fromLocal8Bit(argv[3]));
  } catch (const std::exception& e) {
    std::cerr << "make_assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
