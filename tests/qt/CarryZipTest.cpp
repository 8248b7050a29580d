// The player's files as one zip on the desktop: libzip both ways, what a zip may not hold, and the collection window's two buttons.
#include "qt/CarryZip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "QtTestSupport.h"
#include "qt/ZukanDialog.h"

#include <filesystem>

#include "host/GameFixture.h"

namespace numabe::qt {
namespace {

using testhost::Game;
using testhost::Looks;

std::vector<CarriedFile> Files() {
  return {{"record_easy.dat", std::string(1668, '\x01')}, {"Settei_Easy.ini", "[Kaitoran]\r\nStr=\r\n"},
          {"Zukan.txt", "ねこにこばん\r\n"}};
}

TEST(CarryZip, AZipGivesBackEveryFileByteForByte) {
  const CarriedSet set = SetOfZip(ZipOf(Files()));
  ASSERT_FALSE(set.refusal);
  ASSERT_EQ(set.files.size(), 3u);
  for (std::size_t i = 0; i < set.files.size(); ++i) {
    EXPECT_EQ(set.files[i].name, Files()[i].name);
    EXPECT_TRUE(set.files[i].bytes == Files()[i].bytes) << set.files[i].name;
  }
}

TEST(CarryZip, AZipOfWhatIsNotOursIsRefused) {
  struct Case {
    const char* what;
    std::string zip;
    CarryFault fault;
  };
  const std::string good = ZipOf(Files());
  std::string flipped = good;
  flipped[47] = static_cast<char>(flipped[47] ^ 0x55);  // inside the first file's deflated bytes
  const std::vector<Case> cases = {
      // 64 MB of zeros deflate to some 64 KB.
      {"a bomb", ZipOf({{"record_easy.dat", std::string(64u << 20, '\0')}}), CarryFault::TooLarge},
      {"a path up and out", ZipOf({{"../x", "x"}}), CarryFault::NotOurs},
      {"an absolute path", ZipOf({{"/etc/x", "x"}}), CarryFault::NotOurs},
      {"our name in a folder", ZipOf({{"data/Zukan.txt", "x"}}), CarryFault::NotOurs},
      {"too many entries",
       ZipOf({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}, {"f", ""}, {"g", ""}}),
       CarryFault::TooMany},
      {"an empty file", "", CarryFault::Empty},
      {"a zip cut short", good.substr(0, good.size() / 2), CarryFault::Damaged},
      {"no zip at all", "PK\x03\x04 hello", CarryFault::Damaged},
      {"a damaged checksum", flipped, CarryFault::Damaged},
  };
  for (const Case& c : cases) {
    const CarriedSet set = SetOfZip(c.zip);
    ASSERT_TRUE(set.refusal) << c.what;
    EXPECT_EQ(set.refusal->fault, c.fault) << c.what;
    EXPECT_TRUE(set.files.empty()) << c.what;
  }
}

TEST(CarryZip, FilesPickedOneByOneAreNamedByTheirFileNames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList paths;
  for (const CarriedFile& f : Files()) {
    const QString path = dir.filePath(QString::fromStdString(f.name));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(f.bytes.data(), static_cast<qint64>(f.bytes.size()));
    paths << path;
  }
  const CarriedSet set = SetOfPicked(paths);
  ASSERT_FALSE(set.refusal);
  ASSERT_EQ(set.files.size(), 3u);
  EXPECT_TRUE(set.files[0].bytes == Files()[0].bytes);

  QFile other(dir.filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  const CarriedSet refused = SetOfPicked(paths << other.fileName());
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->fault, CarryFault::NotOurs);
  EXPECT_EQ(refused.refusal->file, "notes.txt");
}

// Accepts the next message box when it opens and keeps its text.
void AcceptNextMessage(QObject* context, QString& told) {
  QTimer::singleShot(0, context, [&told] {
    testing::WaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; });
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = box->text();
      box->accept();
    }
  });
}

TEST(CarryZipWindow, TheCollectionWindowSavesTheFilesAsAZipAndReadsItBackFromTheKeyboard) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString zipPath = dir.filePath(QStringLiteral("game"));  // ".zip" is added
  ZukanPage page;
  page.entries = {{true, u"猫に小判", u"ねこにこばん", u"意味", {}}};
  page.filesOut = [] { return Files(); };
  std::vector<CarriedSet> readIn;
  page.filesIn = [&readIn](const CarriedSet& set) {
    readIn.push_back(set);
    return readIn.size() == 2;  // the first is answered No, the second stored
  };
  ZukanDialog d;
  d.ChooseSavePath = [&zipPath] { return zipPath; };
  d.ChooseReadPaths = [&zipPath] { return QStringList{zipPath + ".zip"}; };
  QString told;
  QTimer::singleShot(0, &d, [&] {
    ASSERT_TRUE(testing::WaitFor([&d] { return d.isVisible() && QApplication::activeModalWidget() == &d; }));
    // Tab from the list reaches the save button, then the read button; Space presses each.
    auto key = [](QWidget* w, int k) {
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
      QApplication::sendEvent(w, &release);
    };
    d.ListZukan->setFocus();
    key(d.ListZukan, Qt::Key_Tab);
    EXPECT_EQ(d.focusWidget(), d.BtnSaveFiles);
    AcceptNextMessage(&d, told);
    key(d.BtnSaveFiles, Qt::Key_Space);
    key(d.BtnSaveFiles, Qt::Key_Tab);
    EXPECT_EQ(d.focusWidget(), d.BtnReadFiles);
    key(d.BtnReadFiles, Qt::Key_Space);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(RestartAsked());
    key(d.BtnReadFiles, Qt::Key_Space);
  });
  QTimer::singleShot(10000, &d, [&d] {
    if (d.isVisible()) d.QDialog::reject();
  });
  d.ShowModal(page);
  EXPECT_EQ(told, QStringLiteral("ゲームのファイルを「game.zip」に保存しました。"));
  ASSERT_EQ(readIn.size(), 2u);
  ASSERT_FALSE(readIn[0].refusal);
  ASSERT_EQ(readIn[0].files.size(), 3u);
  EXPECT_TRUE(readIn[0].files[0].bytes == Files()[0].bytes);
  // Once stored, the window closes and the game is to start again from the files.
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(RestartAsked());
}

}  // namespace
}  // namespace numabe::qt

namespace numabe::qt {
namespace {

// A zip the page saved (ファイルに保存 in chromium: one question of two proverbs solved, the second begun), read
// into a desktop's data folder by the desktop's own read of a zip, and played on there.
TEST(CarryZipAcrossHosts, AZipSavedByThePageResumesOnTheDesktopWithTheSameBytes) {
  const std::filesystem::path fixture = std::filesystem::path(NUMABE_SOURCE_DIR) / "tests/carried/page-made.zip";
  QFile in(QString::fromStdString(fixture.string()));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const CarriedSet set = SetOfZip(in.readAll().toStdString());
  ASSERT_FALSE(set.refusal);

  testhost::GameHost desktop;
  TForm1& f = desktop.Create();
  desktop.FinishTitle();
  desktop.dialogs.answers = {true};
  ASSERT_TRUE(testhost::Probe(f).CarryIn(set));
  for (const CarriedFile& file : set.files) {
    QFile stored(QString::fromStdString((desktop.DataFolder() / file.name).string()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << file.name;
    EXPECT_TRUE(stored.readAll().toStdString() == file.bytes) << file.name;
  }

  // The next start on that folder offers the page's game, one question solved, the second going on.
  testhost::GameHost next;
  std::filesystem::create_directories(next.DataFolder());
  for (const CarriedFile& file : set.files) std::filesystem::copy_file(desktop.DataFolder() / file.name, next.DataFolder() / file.name);
  next.dialogs.answers = {true};
  TForm1& g = next.Create();
  next.FinishTitle();
  ASSERT_FALSE(next.dialogs.questions.empty());
  EXPECT_EQ(next.dialogs.questions[0], u"前回の続きからゲームを始めますか？");
  EXPECT_EQ(Game(g).SeikaiCount, 1);
  EXPECT_GT(Game(g).LeafMojiCount, 0);
  EXPECT_EQ(Looks(g).Zukan().Count(), 2);  // the two proverbs of the first question
}

}  // namespace
}  // namespace numabe::qt
