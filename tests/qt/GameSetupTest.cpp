// The game as the program builds it, on the Qt host: a mouse click on a leaf of the title board in
// the real window arrives at that leaf's click event.
#include "qt/GameSetup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Probe.h"
#include "QtTestSupport.h"
#include "text/Cp932.h"

namespace numabe::qt {
namespace {

using testhost::Game;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;

TEST(GameOnTheQtHost, MouseClickOnALeafOfTheTitleBoardReachesThatLeaf) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  GameSetup game(&folders);
  std::vector<std::string> errors;
  game.Window().SetErrorReport([&](const std::string& what) { errors.push_back(what); });
  ASSERT_TRUE(game.Start());
  game.Window().show();
  TForm1& f = game.Form();
  ASSERT_EQ(game.Window().CurrentScene(), &game.TheScene());
  EXPECT_EQ(game.Window().size(), QSize(778, 580));

  std::vector<const scene::Control*> clicked;
  for (scene::Image* leaf : Probe(f).Leaves()) leaf->OnClick = [&](scene::Control& c) { clicked.push_back(&c); };

  // Every leaf of the title board that nothing covers: a press and release at its centre. The title
  // demonstration is kept from starting, so that however late a click arrives the snail is still
  // where the aim was taken.
  Probe(f).Writable(Looks(f).Timer1()).SetEnabled(false);
  std::vector<const scene::Control*> aimed;
  for (const scene::Image* leaf : Looks(f).Leaves()) {
    const float x = leaf->AbsoluteX() + leaf->Width() / 2;
    const float y = leaf->AbsoluteY() + leaf->Height() / 2;
    if (game.TheScene().ControlAt(x, y) != leaf) continue;  // hidden, or the snail sits on it
    testing::ClickAt(game.Window(), QPointF(x, y));
    aimed.push_back(leaf);
  }
  EXPECT_GE(aimed.size(), 8u) << "the title board shows nine leaves, one of them under the snail";
  EXPECT_EQ(clicked, aimed);
  EXPECT_TRUE(errors.empty());

  // Closing the window shuts the game down as the program does: the speech instance goes.
  const bool spoke = Looks(f).FhMe() == 1;
  EXPECT_TRUE(game.Window().close());
  EXPECT_FALSE(game.Window().isVisible());
  if (spoke) {
    EXPECT_EQ(Looks(f).FhMe(), 0u);
  }
}

// The collection window is built the first time the player opens it, not at start-up, and is the
// same window every later time.
TEST(GameOnTheQtHost, TheCollectionWindowIsBuiltWhenFirstOpenedAndKeptForTheNextTime) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  GameSetup game(&folders);
  ASSERT_TRUE(game.Start());
  game.Window().show();
  TForm1& f = game.Form();
  // The title demonstration ends at once, as it does when its playback is over.
  Probe(f).Writable(Looks(f).Timer1()).SetEnabled(false);
  Probe(f).OfferResume();
  ASSERT_FALSE(Looks(f).Title());
  EXPECT_EQ(game.Zukan(), nullptr);
  EXPECT_EQ(game.Editor(), nullptr);

  const auto openAndClose = [&] {
    const QWidget* seen = nullptr;
    // The collection runs its own modal loop: it is looked at and closed from inside it.
    QTimer::singleShot(0, &game.Window(), [&] {
      if (testing::WaitFor([] { return QApplication::activeModalWidget() != nullptr; })) {
        seen = QApplication::activeModalWidget();
        QApplication::activeModalWidget()->close();
      }
    });
    Probe(f).Press("BtnZukan");
    return seen;
  };
  const QWidget* first = openAndClose();
  ASSERT_NE(game.Zukan(), nullptr);
  EXPECT_EQ(first, game.Zukan()) << "the collection did not open modally";
  EXPECT_EQ(first->windowTitle(), QStringLiteral("ことわざ図鑑"));
  EXPECT_EQ(openAndClose(), first);
  EXPECT_EQ(game.Editor(), nullptr) << "opening the collection built the editor";
  EXPECT_TRUE(game.Window().close());
}

// What the start-up has to tell comes over the shown title board, one box after another in the
// start-up's order, and the title demonstration waits until the last one is closed: however long a
// box stays open, no tick of the game runs under it.
TEST(GameOnTheQtHost, StartUpMessagesComeOverTheShownWindowInOrderBeforeTheTitleDemonstration) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  const std::filesystem::path data =
      std::filesystem::path(docs.path().toStdString()) / "ゆうぐれ木箱堂" / "NumabeTokagesanData";
  std::filesystem::create_directories(data);
  std::u16string proverbs;
  for (int i = 0; i < 14; ++i) proverbs += u"説明\r\n";
  for (int i = 0; i < 5; ++i) proverbs += u"猫に小判\r\nねこにこばん\r\n";
  std::ofstream(data / "NewTuikamondai.txt", std::ios::binary) << cp932::Encode(proverbs);
  std::ofstream(data / "record_easy.dat", std::ios::binary) << std::string(1000, '\x01');

  testing::BuildFolders folders(docs.path().toStdString());
  GameSetup game(&folders);
  ASSERT_TRUE(game.Start());
  TForm1& f = game.Form();
  QRegion painted;
  testing::PaintWatch watch(game.Window(), painted);

  struct Seen {
    QString text;
    bool overWindow, titleBoardPainted, demoStarted;
  };
  std::vector<Seen> seen;
  auto* poll = new QTimer(&game.Window());
  QObject::connect(poll, &QTimer::timeout, poll, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // The box stays open a second of the game's time: the title demonstration is due 200 ms in.
    game.Window().SkipTime(1000);
    game.Window().Tick();
    seen.push_back({box->text(), box->parentWidget() == &game.Window() && game.Window().isVisible(),
                    !painted.isEmpty(), Game(f).SeikaiReiHyoji});
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("OK")) b->click();
  });
  poll->start(10);

  game.Window().show();
  ASSERT_TRUE(testing::WaitFor([&] { return seen.size() >= 2; }, 30000));
  ASSERT_TRUE(testing::WaitFor([&] { return Game(f).SeikaiReiHyoji; }, 30000))
      << "the title demonstration never started";
  poll->stop();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, QStringLiteral("5個の追加問題を読み込みました。"));
  EXPECT_TRUE(seen[1].text.contains(QStringLiteral("壊れている"))) << seen[1].text.toStdString();
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.text.toStdString());
    EXPECT_TRUE(s.overWindow);
    EXPECT_TRUE(s.titleBoardPainted);
    EXPECT_FALSE(s.demoStarted);
  }
  EXPECT_TRUE(Looks(f).Title());
  EXPECT_TRUE(game.Window().close());
}

// A voice that has nothing to say and says it at once.
class SilentSpeech : public ISpeech {
 public:
  bool Create() override { return true; }
  void PlaySync(const std::u16string&, int) override {}
  void Release() override {}
};

int KanaOnBoard(const TForm1& f) {
  int n = 0;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c) n += Game(f).Map[r][c].Moji.empty() ? 0 : 1;
  return n;
}

// 中止 pressed while the playback's last kana flies, with the window's clock behind real time: the
// click first brings the clock up to now, and that lands the kana, completes the last proverb and
// ends the playback, putting 正解例 back on the button. The click was meant for 中止, so it does
// nothing more; taken as a press of 正解例 it would rebuild the board and play it all again.
TEST(GameOnTheQtHost, StopPressedAsThePlaybacksLastKanaLandsEndsThePlaybackInsteadOfStartingItAgain) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  SilentSpeech speech;
  GameSetup game(&folders, &speech);
  ASSERT_TRUE(game.Start());
  GameWindow& window = game.Window();
  window.show();
  TForm1& f = game.Form();
  // The title ends at once, as when its playback is over; then a question and its playback.
  Probe(f).Writable(Looks(f).Timer1()).SetEnabled(false);
  Probe(f).OfferResume();
  Probe(f).Writable(Looks(f).Timer1()).SetEnabled(true);
  Probe(f).Press("BtnShutudai");
  Probe(f).Press("BtnSeikairei");  // returns once the penalty badge has landed and the snail walks
  ASSERT_TRUE(Rules(f).SeikaiIdo);
  // The game's time is driven ahead of real time until the last kana is in flight.
  ASSERT_TRUE(testing::WaitFor([&] {
    // A kana keeps its place on the board until it lands.
    if (Rules(f).FlyingLeaf >= 0 && KanaOnBoard(f) == 1 &&
        !Game(f).Map[Rules(f).FlyingLeaf / 9][Rules(f).FlyingLeaf % 9].Moji.empty())
      return true;
    window.SkipTime(40);
    window.Tick();
    return false;
  }, 60000)) << "the playback's last kana never flew";
  ASSERT_TRUE(Rules(f).SeikaiIdo);
  window.PaintNow();
  ASSERT_NE(Looks(f).View<scene::Image>("ImgBtnKaito").Picture().find("stop.png"), std::string::npos)
      << "中止 is on the button";

  window.SkipTime(1000);  // the landing is due: the click's catch-up brings it
  const scene::Control& button = Looks(f).View<scene::Button>("BtnSeikairei");
  testing::ClickAt(window, QPointF(button.AbsoluteX() + button.Width() / 2, button.AbsoluteY() + button.Height() / 2));
  EXPECT_FALSE(Game(f).SeikaiReiHyoji) << "the playback started again";
  EXPECT_FALSE(Rules(f).SeikaiIdo);
  EXPECT_EQ(KanaOnBoard(f), 0) << "the board was rebuilt";
  EXPECT_NE(Looks(f).View<scene::Image>("ImgBtnKaito").Picture().find("seikairei.png"), std::string::npos);
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  EXPECT_TRUE(window.close());
}

// 問題の追加 opens the editor; the mouse goes to the editor and leaves the game window while it is
// open. Once it is closed, the button no longer shows the light of a mouse over it.
TEST(GameOnTheQtHost, TheButtonThatOpenedTheEditorLosesItsLightWhenTheEditorCloses) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  GameSetup game(&folders);
  ASSERT_TRUE(game.Start());
  GameWindow& window = game.Window();
  window.show();
  TForm1& f = game.Form();
  Probe(f).Writable(Looks(f).Timer1()).SetEnabled(false);
  Probe(f).OfferResume();
  const scene::Control& button = Looks(f).View<scene::Button>("BtnTuikaMondai");
  const QPointF centre(button.AbsoluteX() + button.Width() / 2, button.AbsoluteY() + button.Height() / 2);
  QCursor::setPos(window.mapToGlobal(centre.toPoint()));
  QMouseEvent move(QEvent::MouseMove, centre, window.mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &move);
  ASSERT_EQ(window.Painter().Hovered(), &button);

  bool closed = false;
  QTimer::singleShot(0, &window, [&] {
    if (!testing::WaitFor([] { return QApplication::activeModalWidget() != nullptr; })) return;
    // The player works in the editor, away from the game window, and closes it.
    QCursor::setPos(window.mapToGlobal(QPoint(-200, -200)));
    QApplication::activeModalWidget()->close();
    closed = true;
  });
  testing::ClickAt(window, centre);
  ASSERT_TRUE(closed) << "the editor did not open";
  EXPECT_NE(game.Editor(), nullptr);
  EXPECT_EQ(window.Painter().Hovered(), nullptr);
  EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace numabe::qt
