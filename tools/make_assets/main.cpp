// make_assets <out-dir>: draws, synthesizes and writes every file of the game's Data folder.
#include <QDir>
#include <QGuiApplication>

#include <exception>
#include <iostream>

#include "Art.h"
#include "Assets.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: make_assets <out-dir>\n";
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::cerr << "make_assets: cannot create " << argv[1] << "\n";
    return 1;
  }
  try {
    art::RequireJapaneseFonts();
    assets::MakeScenePictures(folder);
    assets::MakeSnailPictures(folder);
    assets::MakeButtonPictures(folder);
    assets::MakeLetteringPictures(folder);
    assets::MakeSounds(folder);
    assets::MakeTemplate(folder);
  } catch (const std::exception& e) {
    std::cerr << "make_assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
