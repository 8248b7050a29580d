// The collection's real window: what it lists, the count, the keys and double-click that speak, Escape.
#include "qt/ZukanDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "QtTestSupport.h"
#include "qt/ZukanCards.h"

namespace numabe::qt {
namespace {

// Two met proverbs around one not met yet, as the game hands them over.
ZukanPage ThreePage(std::vector<std::size_t>& spoken) {
  // The middle entry carries an empty written form and meaning and a single kana as its reading,
  // so the tests can tell what the dialog adds for an unmet proverb from what it merely passes on.
  ZukanPage page;
  page.entries = {
      {true, u"青は藍より出でて藍より青し", u"あおはあいよりいでてあいよりあおし",
       u"教えを受けた人が、教えた先生よりもすぐれた人になること。"},
      {false, u"", u"あ", u""},
      {true, u"猫に小判", u"ねこにこばん", u"ねうちの分からない人に、よい物をあげてもむだだということ。"},
  };
  page.canSpeak = true;
  // The lambda keeps a reference to the caller's vector, so that vector has to outlive the page
  // and any copy of it. The recorded index counts unmet entries too: the last proverb is 2, not 1.
  page.speak = [&spoken](std::size_t index) { spoken.push_back(index); };
  return page;
}

// sendEvent delivers straight to w and returns when it has been handled, so a test can check the
// outcome on the next line without running the event loop.
void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// A double-click of the left button on a point of w, with the press and release before it.
void DoubleClick(QWidget& w, QPointF at) {
  // Qt reports a double-click as press, release, double-click, release. ClickAt supplies the first
  // pair, and the steps below supply the rest in that order.
  testing::ClickAt(w, at);
  const QPointF global = w.mapToGlobal(at);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &dbl);
  testing::Release(w, at);
}

// Runs act once the dialog is up in its modal loop; a dialog still open after ten seconds fails
// the test and is closed, so a broken window cannot hang the run.
void WhileOpen(ZukanDialog& d, const std::function<void()>& act) {
  // Has to be called before ShowModal, which blocks: the zero timer fires only once the modal loop
  // runs. With d as the context object, neither timer can fire after the dialog is destroyed.
  // Whatever act captures by reference must live until ShowModal returns.
  QTimer::singleShot(0, &d, [&d, act] {
    if (!testing::WaitFor([&d] { return d.isVisible() && QApplication::activeModalWidget() == &d; })) {
      // The failure is recorded without returning, so act still runs and the checks in it report
      // as well.
      ADD_FAILURE() << "the collection did not open modally";
    }
    act();
  });
  QTimer::singleShot(10000, &d, [&d] {
    if (d.isVisible()) {
      ADD_FAILURE() << "the collection is still open";
      // The qualified name calls QDialog's own reject directly, bypassing any override in
      // ZukanDialog.
      d.QDialog::reject();
    }
  });
}

TEST(ZukanDialog, ListsTheProverbsWithTheCountAndHidesAllButTheFirstKanaOfOnesNotMet) {
  std::vector<std::size_t> spoken;
  ZukanDialog d;
  d.Fill(ThreePage(spoken));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ことわざ図鑑"));
  // Equal minimum and maximum sizes are what make the window impossible to resize.
  EXPECT_EQ(d.minimumSize(), QSize(600, 560));
  EXPECT_EQ(d.maximumSize(), QSize(600, 560));
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(d.LblCount->text(), QStringLiteral("2 / 3"));
  EXPECT_EQ(d.BarCount->value(), 2);
  EXPECT_EQ(d.BarCount->maximum(), 3);
  EXPECT_EQ(d.LblHint->text(), QStringLiteral("えらんで Enter キーかダブルクリックで読み上げます。"));

  ASSERT_EQ(d.ListZukan->count(), 3);
  struct Row {
    QString shown, reading, meaning;
    bool met;
  };
  // Expected rows in page order. The unmet entry has no written form in the page, so the four
  // question marks must come from the dialog.
  const Row rows[] = {
      {QStringLiteral("青は藍より出でて藍より青し"), QStringLiteral("あおはあいよりいでてあいよりあおし"),
       QStringLiteral("教えを受けた人が、教えた先生よりもすぐれた人になること。"), true},
      {QStringLiteral("？？？？"), QStringLiteral("あ"), QString(), false},
      {QStringLiteral("猫に小判"), QStringLiteral("ねこにこばん"),
       QStringLiteral("ねうちの分からない人に、よい物をあげてもむだだということ。"), true},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QListWidgetItem* item = d.ListZukan->item(i);
    EXPECT_EQ(item->text(), rows[i].shown);
    EXPECT_EQ(item->data(kZukanReadingRole).toString(), rows[i].reading);
    EXPECT_EQ(item->data(kZukanMeaningRole).toString(), rows[i].meaning);
    EXPECT_EQ(item->data(kZukanMetRole).toBool(), rows[i].met);
  }
  EXPECT_EQ(d.ListZukan->currentRow(), 0);

  // Only canSpeak differs from the first page, so a changed hint can come from nothing else.
  // Filling the same dialog again also shows that rows are replaced: appending would give six.
  ZukanPage silent = ThreePage(spoken);
  silent.canSpeak = false;
  d.Fill(silent);
  EXPECT_EQ(d.LblHint->text(), QStringLiteral("サウンドをオンにすると、ことわざを読み上げます。"));
  EXPECT_EQ(d.ListZukan->count(), 3) << "a second filling replaces the first";
}

TEST(ZukanDialog, OpensOnTheFirstMetProverbOrOnTheFirstWhenNoneIsMet) {
  std::vector<std::size_t> spoken;
  ZukanDialog d;
  ZukanPage page = ThreePage(spoken);
  // With the first entry unmet, the first met one is at index 2, so the selection has to skip rows
  // 0 and 1.
  page.entries[0] = {false, u"", u"あ", u""};
  d.Fill(page);
  EXPECT_EQ(d.ListZukan->currentRow(), 2);
  // No entry is met now, so there is nothing to search for and the selection falls back to row 0.
  for (ZukanEntry& e : page.entries) e = {false, u"", u"あ", u""};
  d.Fill(page);
  EXPECT_EQ(d.ListZukan->currentRow(), 0);
  EXPECT_EQ(d.LblCount->text(), QStringLiteral("0 / 3"));
}

TEST(ZukanDialog, CardsNeverOverlapAndAMetCardHasRoomForItsMeaning) {
  std::vector<std::size_t> spoken;
  ZukanDialog d;
  d.Fill(ThreePage(spoken));
  d.show();
  // Item rectangles mean something only after the list has laid out its rows, so wait until the
  // last one has a height.
  ASSERT_TRUE(testing::WaitFor([&] { return d.ListZukan->visualItemRect(d.ListZukan->item(2)).height() > 0; }));
  QRect previous;
  for (int i = 0; i < 3; ++i) {
    const QRect r = d.ListZukan->visualItemRect(d.ListZukan->item(i));
    if (i > 0) {
      // QRect::bottom() is the last pixel row inside the rectangle, so cards that just touch give
      // a top one greater than the previous bottom.
      EXPECT_GE(r.top(), previous.bottom()) << i;
    }
    previous = r;
  }
  const int met = d.ListZukan->visualItemRect(d.ListZukan->item(0)).height();
  const int unmet = d.ListZukan->visualItemRect(d.ListZukan->item(1)).height();
  EXPECT_GE(met, unmet + 50) << "written form, reading and meaning need more than a hidden card";

  // The header band is the button's orange and the badge of a met あ-row card takes the row's red.
  const QImage shot = d.grab().toImage();
  EXPECT_TRUE(testing::Near(testing::At(shot, 300, 88), QColor(232, 128, 30), 40));
  const QRect first = d.ListZukan->visualItemRect(d.ListZukan->item(0));
  // The sums give a point 24 pixels right of and 36 below the card's corner. Item rectangles are
  // in viewport coordinates while the shot is of the whole dialog, hence the mapping.
  const QPoint badgeEdge = d.ListZukan->viewport()->mapTo(&d, first.topLeft() + QPoint(6 + 12 + 6, 4 + 10 + 22));
  EXPECT_TRUE(testing::Near(testing::At(shot, badgeEdge.x(), badgeEdge.y()), KanaRowColour(QChar(u'あ')), 24));
  d.hide();
}

TEST(ZukanDialog, AMetCardShowsItsFuriganaOverItsKanjiInTheReadingsColour) {
  std::vector<std::size_t> spoken;
  ZukanPage page = ThreePage(spoken);
  // Each entry gives a start, a length and a reading. In 猫に小判, {0, 1} covers 猫 and {2, 2} covers
  // 小判, leaving the kana に at index 1 without a reading.
  page.entries[2].furigana = {{0, 1, u"ねこ"}, {2, 2, u"こばん"}};
  ZukanDialog d;
  d.Fill(page);
  // The readings pass through the item's data role and must come back equal; a proverb without any
  // gives an empty list, not an error.
  EXPECT_EQ(FuriganaFromData(d.ListZukan->item(2)->data(kZukanFuriganaRole)), page.entries[2].furigana);
  EXPECT_TRUE(FuriganaFromData(d.ListZukan->item(0)->data(kZukanFuriganaRole)).empty());
  d.show();
  QListWidget* list = d.ListZukan;
  // The grab holds only what is on screen, so the last card is scrolled into view before the shot.
  list->scrollToItem(list->item(2));
  ASSERT_TRUE(testing::WaitFor([&] { return list->visualItemRect(list->item(2)).height() > 0; }));
  const QImage shot = d.grab().toImage();
  const QRect card = list->visualItemRect(list->item(2)).translated(list->viewport()->mapTo(&d, QPoint(0, 0)));
  // The readings' orange-brown ink in the card's top rows, left of its written form's end, and
  // the written form's dark ink below it.
  const auto reading = [](const QColor& c) { return testing::Near(c, QColor(156, 96, 36), 40); };
  const auto ink = [](const QColor& c) { return testing::Near(c, QColor(64, 36, 20), 30); };
  // Searches the upper half of the card, starting 80 pixels in from its left edge. Both ink boxes
  // come from the same crop, so their coordinates can be compared directly.
  const QRectF text(card.left() + 80, card.top(), 200, card.height() / 2.0);
  const QRectF readingInk = testing::InkBox(shot.copy(text.toRect()), reading);
  const QRectF writtenInk = testing::InkBox(shot.copy(text.toRect()), ink);
  ASSERT_FALSE(readingInk.isNull()) << "no furigana painted";
  ASSERT_FALSE(writtenInk.isNull());
  // Two pixels of slack allow the lower edge of the reading to meet the upper edge of the written
  // form.
  EXPECT_LT(readingInk.bottom(), writtenInk.top() + 2);
  d.hide();
}

TEST(ZukanDialog, ArrowsMoveEnterAndDoubleClickSpeakOnlyMetProverbsAndEscapeCloses) {
  std::vector<std::size_t> spoken;
  ZukanDialog d;
  bool checked = false;
  // This body runs inside ShowModal further down. Return on row 0 records 0, Enter on row 1
  // records nothing, and the double-clicks record only row 2, which gives {0, 2}.
  WhileOpen(d, [&] {
    QListWidget* list = d.ListZukan;
    EXPECT_EQ(d.focusWidget(), list);
    EXPECT_EQ(list->currentRow(), 0);
    Key(list, Qt::Key_Return);
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    Key(list, Qt::Key_Enter);  // not met: says nothing
    Key(list, Qt::Key_Down);
    Key(list, Qt::Key_Up);
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(d.isVisible()) << "Enter never closes the window";
    // Mouse events go to the viewport because that is the widget an item view receives them on,
    // and visualItemRect uses its coordinates.
    DoubleClick(*list->viewport(), list->visualItemRect(list->item(1)).center());  // not met
    DoubleClick(*list->viewport(), list->visualItemRect(list->item(2)).center());
    // Set just before Escape ends the modal loop, so the test fails if the steps above were not
    // reached.
    checked = true;
    Key(list, Qt::Key_Escape);
  });
  d.ShowModal(ThreePage(spoken));
  EXPECT_TRUE(checked);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(spoken, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(d.ListZukan->count(), 0) << "nothing of the page is kept after closing";
}

TEST(ZukanDialog, TheCloseButtonClosesAndAFailingSpeechIsToldWithoutClosing) {
  std::vector<std::size_t> spoken;
  ZukanPage page = ThreePage(spoken);
  page.speak = [](std::size_t) { throw std::runtime_error("音声を出せません"); };
  ZukanDialog d;
  QString told;
  WhileOpen(d, [&] {
    // Queued before the key is sent: Return leads to the throwing speak and a modal message box,
    // and only a timer already waiting can run in that box's loop to answer it.
    QTimer::singleShot(0, &d, [&] {
      testing::WaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; });
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        told = box->text();
        box->accept();
      }
      // Put off to a later turn of the event loop, so that the message box can finish closing
      // before the dialog is checked and closed.
      QTimer::singleShot(0, &d, [&] {
        EXPECT_TRUE(d.isVisible());
        d.BtnClose->click();
      });
    });
    Key(d.ListZukan, Qt::Key_Return);
  });
  d.ShowModal(page);
  EXPECT_EQ(told, QStringLiteral("音声を出せません"));
  EXPECT_FALSE(d.isVisible());
}

TEST(ZukanCards, BadgeColourFollowsTheRowOfTheKanaWithVoicedAndSmallKanaInTheirRow) {
  EXPECT_EQ(KanaRowColour(QChar(u'が')), KanaRowColour(QChar(u'か')));
  EXPECT_EQ(KanaRowColour(QChar(u'ぽ')), KanaRowColour(QChar(u'は')));
  EXPECT_EQ(KanaRowColour(QChar(u'ゃ')), KanaRowColour(QChar(u'よ')));
  // ん belongs to no vowel row of its own, so it shares the colour of わ.
  EXPECT_EQ(KanaRowColour(QChar(u'ん')), KanaRowColour(QChar(u'わ')));
  EXPECT_NE(KanaRowColour(QChar(u'あ')), KanaRowColour(QChar(u'か')));
  EXPECT_EQ(KanaRowColour(QChar(u'？')), KanaRowColour(QChar(u'A'))) << "anything else is the plain grey";
}

}  // namespace
}  // namespace numabe::qt
