// Draws the collection window of a game that has met a few proverbs into a PNG (the README's picture).
#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/GameFixture.h"
#include "qt/ZukanDialog.h"
#include "store/CollectionOrder.h"
#include "text/Utf.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  using namespace numabe;

  // A game on the test host whose collection file holds a few proverbs from the top of the list,
  // so the first screen shows met cards among waiting ones.
  testhost::GameHost host;
  std::filesystem::create_directories(host.DataFolder());
  const auto order = CatalogueInGojuonOrder();
  {
    std::ofstream file(host.DataFolder() / std::string(kCollectionFileName), std::ios::binary);
    for (int position : {0, 2, 3, 6}) file << ToUtf8(CatalogueEntryFor(order[position])->Q) << '\n';
  }
  TForm1& form = host.Create();
  host.FinishTitle();
  testhost::Probe(form).BtnZukanClick();
  if (host.zukan.shown.size() != 1) {
    std::fprintf(stderr, "the collection window was not opened\n");
    return 1;
  }

  // The page the game hands over, in the real window, with the second met card chosen.
  qt::ZukanDialog dialog;
  dialog.Fill(host.zukan.shown[0]);
  dialog.show();
  dialog.ListZukan->setCurrentRow(2);
  QApplication::processEvents();
  if (!dialog.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
