// The real services: message boxes, the event pump, folders, the random source and text metrics.
#include "qt/QtServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "qt/GameWindow.h"
#include "qt/QtTextMetrics.h"
#include "scene/Animation.h"
#include "scene/Scene.h"

namespace numabe::qt {
namespace {

using testing::InkBox;
using testing::Render;

// How the player leaves a message box.
enum class Press { Yes, No, Ok, EscapeKey, TitleBarClose };

// Answers the next message box that opens, and records what it showed and where.
struct BoxAnswer {
  explicit BoxAnswer(Press p) : press(p) {}
  Press press;
  QString title, text;
  QStringList buttons;  // the texts of its buttons
  QWidget* parent = nullptr;
  QPoint centre;
  bool answered = false;
};

QAbstractButton* ButtonWithText(QMessageBox& box, const QString& text) {
  for (QAbstractButton* b : box.buttons())
    if (b->text() == text) return b;
  return nullptr;
}

void AnswerNextBox(BoxAnswer& answer) {
  auto* poll = new QTimer(qApp);  // parented to the application, deleted when done
  QObject::connect(poll, &QTimer::timeout, poll, [&answer, poll] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    answer.title = box->windowTitle();
    answer.text = box->text();
    answer.parent = box->parentWidget();
    answer.centre = box->frameGeometry().center();
    for (QAbstractButton* b : box->buttons()) answer.buttons << b->text();
    answer.buttons.sort();
    answer.answered = true;
    switch (answer.press) {
      case Press::Yes: ButtonWithText(*box, QStringLiteral("はい"))->click(); break;
      case Press::No: ButtonWithText(*box, QStringLiteral("いいえ"))->click(); break;
      case Press::Ok: ButtonWithText(*box, QStringLiteral("OK"))->click(); break;
      case Press::EscapeKey: {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &escape);
        break;
      }
      case Press::TitleBarClose: box->close(); break;
    }
    poll->deleteLater();
  });
  poll->start(10);
}

TEST(QtDialogs, AQuestionHasJapaneseButtonsAndTellsAnAnswerFromABoxClosedWithoutOne) {
  // Whatever the desktop's language (the tests run without Qt's translations, as in English).
  GameWindow window(QStringLiteral("ぬまべのとかげさん"));
  window.resize(600, 400);
  window.show();
  QtDialogs dialogs(window);
  struct Case {
    Press press;
    Answer expected;
  };
  for (Case c : {Case{Press::Yes, Answer::Yes}, Case{Press::No, Answer::No}, Case{Press::EscapeKey, Answer::Cancelled},
                 Case{Press::TitleBarClose, Answer::Cancelled}}) {
    SCOPED_TRACE(static_cast<int>(c.press));
    BoxAnswer answer(c.press);
    AnswerNextBox(answer);
    EXPECT_EQ(dialogs.Ask(u"続きから始めますか？"), c.expected);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.buttons, (QStringList{QStringLiteral("いいえ"), QStringLiteral("はい")}));
    EXPECT_EQ(answer.text, QStringLiteral("続きから始めますか？"));
    EXPECT_EQ(answer.title, QStringLiteral("ぬまべのとかげさん"));
    EXPECT_EQ(answer.parent, &window);
    EXPECT_LE((answer.centre - window.frameGeometry().center()).manhattanLength(), 4);
  }
}

TEST(QtDialogs, AMessageHasAnOkButtonAndStandsOverTheMiddleOfTheWindow) {
  GameWindow window(QStringLiteral("ぬまべのとかげさん"));
  window.resize(600, 400);
  window.show();
  window.move(window.pos() + QPoint(37, 21));  // not where a box of the screen's middle would be
  QtDialogs dialogs(window);
  BoxAnswer answer(Press::Ok);
  AnswerNextBox(answer);
  dialogs.ShowMessage(u"保存できませんでした。");
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(answer.buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(answer.text, QStringLiteral("保存できませんでした。"));
  EXPECT_EQ(answer.title, QStringLiteral("ぬまべのとかげさん"));
  EXPECT_LE((answer.centre - window.frameGeometry().center()).manhattanLength(), 4);
}

TEST(QtDialogs, MessagesGivenBeforeTheWindowIsShownAreKeptAndShownOverItInTheirOrder) {
  GameWindow window(QStringLiteral("ぬまべのとかげさん"));
  window.resize(600, 400);
  QtDialogs dialogs(window);
  BoxAnswer first(Press::Ok);
  AnswerNextBox(first);
  // At start-up: kept until the program has shown its window and asks for them.
  dialogs.ShowMessage(u"5個の追加問題を読み込みました。");
  dialogs.ShowMessage(u"保存された「やさしい」のゲームの記録が壊れているため、読み込みませんでした。");
  EXPECT_TRUE(dialogs.HasKept());
  window.show();
  EXPECT_FALSE(testing::WaitFor([&] { return first.answered; }, 50)) << "shown only when asked for";
  BoxAnswer second(Press::Ok);
  std::vector<QString> seen;
  // Each box is answered from inside the one before it is closed: the second poll starts only
  // once the first box has been answered.
  QTimer::singleShot(0, &window, [&] {
    testing::WaitFor([&] { return first.answered; });
    AnswerNextBox(second);
  });
  dialogs.ShowKept();
  ASSERT_TRUE(first.answered);
  ASSERT_TRUE(second.answered);
  EXPECT_EQ(first.text, QStringLiteral("5個の追加問題を読み込みました。"));
  EXPECT_EQ(second.text, QStringLiteral("保存された「やさしい」のゲームの記録が壊れているため、読み込みませんでした。"));
  for (const BoxAnswer* a : {&first, &second}) {
    EXPECT_EQ(a->parent, &window);
    EXPECT_LE((a->centre - window.frameGeometry().center()).manhattanLength(), 4);
  }
  EXPECT_FALSE(dialogs.HasKept());
}

TEST(QtDialogs, AQuestionAskedBeforeTheWindowIsShownShowsTheWindowFirst) {
  GameWindow window(QStringLiteral("ぬまべのとかげさん"));
  window.resize(600, 400);
  QtDialogs dialogs(window);
  BoxAnswer answer(Press::Yes);
  AnswerNextBox(answer);
  EXPECT_EQ(dialogs.Ask(u"前回の続きからゲームを始めますか？"), Answer::Yes);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(answer.parent, &window);
  EXPECT_LE((answer.centre - window.frameGeometry().center()).manhattanLength(), 4);
}

TEST(QtEventPump, WaitingLoopSeesAnimationTimePass) {
  scene::Scene scene(100, 100);
  GameWindow window(QStringLiteral("test"));
  window.SetScene(&scene);
  auto& r = scene.Make<scene::Rectangle>(scene.Root(), "r");
  auto& fade = scene.MakeAnimation<scene::FloatAnimation>(r, "fade", scene::FloatProperty::Opacity);
  fade.StartValue = 1;
  fade.StopValue = 0;
  fade.Duration = 0.08f;
  fade.Start();
  QtEventPump pump(window);
  QElapsedTimer deadline;
  deadline.start();
  // The way the game waits for a flight to end. The bound only ends a hung test: a busy machine
  // may take far longer than the fade's 80 ms, never 30 s.
  while (fade.Running() && deadline.elapsed() < 30000) pump.ProcessMessages();
  EXPECT_FALSE(fade.Running());
  EXPECT_EQ(r.Opacity(), 0);
  window.SetScene(nullptr);
}

TEST(QtEventPump, SleepPassesClockTimeWithoutFiringAndWhatFellDueFiresOnce) {
  scene::Scene scene(100, 100);
  GameWindow window(QStringLiteral("test"));
  window.SetScene(&scene);
  auto& timer = scene.MakeTimer("Timer1");
  timer.SetInterval(60);
  int ticks = 0;
  timer.OnTimer = [&](scene::Timer&) { ++ticks; };
  timer.SetEnabled(true);
  QtEventPump pump(window);
  pump.Sleep(250);  // four ticks fall due
  EXPECT_GE(scene.TheClock().Now(), 250);
  EXPECT_EQ(ticks, 0);  // nothing runs while the thread sleeps
  pump.ProcessMessages();
  // The four overdue ticks fire as one. A busy machine may let real time run on past the sleep,
  // but the clock takes at most 100 ms of it at once: the ticks due in those fire as well, never
  // the whole backlog.
  EXPECT_GE(ticks, 1);
  EXPECT_LE(ticks, 1 + (100 + 59) / 60);
  window.SetScene(nullptr);
}

TEST(QtEventPump, TimerStartedAfterASleepWaitsItsWholeInterval) {
  // The playback's pause: stop the timer, sleep, start it again; the next step comes one
  // interval after the restart, not at once. Measured on the game's clock, which the window
  // drives from real time, so a busy machine cannot make the wait look shorter or longer.
  scene::Scene scene(100, 100);
  GameWindow window(QStringLiteral("test"));
  window.SetScene(&scene);
  auto& timer = scene.MakeTimer("Timer1");
  timer.SetInterval(100);
  int64_t restartedAt = 0;
  int64_t waited = -1;
  timer.OnTimer = [&](scene::Timer&) {
    if (waited < 0) waited = scene.TheClock().Now() - restartedAt;
  };
  QtEventPump pump(window);
  pump.Sleep(300);
  timer.SetEnabled(true);
  restartedAt = scene.TheClock().Now();
  while (waited < 0) pump.ProcessMessages();
  EXPECT_EQ(waited, 100);
  window.SetScene(nullptr);
}

TEST(QtEventPump, TimeRunsUnderAConfirmationOpenedByATimerHandler) {
  scene::Scene scene(100, 100);
  GameWindow window(QStringLiteral("test"));
  window.SetScene(&scene);
  QtDialogs dialogs(window);
  auto& timer = scene.MakeTimer("Timer1");
  timer.SetInterval(20);
  int ticks = 0, ticksUnderDialog = 0;
  bool asked = false;
  timer.OnTimer = [&](scene::Timer&) {
    ++ticks;
    if (asked) return;
    asked = true;
    const int before = ticks;
    dialogs.Ask(u"続きから始めますか？");
    ticksUnderDialog = ticks - before;
  };
  timer.SetEnabled(true);
  window.Tick();
  // Answer the box only once the game's timer has ticked under it four times; the give-up after
  // 30 s only ends a hung test, so a busy machine that ticks slowly still reaches four.
  auto* answer = new QTimer(qApp);
  QElapsedTimer open;
  open.start();
  QObject::connect(answer, &QTimer::timeout, answer, [&, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || (ticks < 4 && open.elapsed() < 30000)) return;
    ButtonWithText(*box, QStringLiteral("いいえ"))->click();
    answer->deleteLater();
  });
  answer->start(10);
  ASSERT_TRUE(testing::WaitFor([&] { return asked && ticksUnderDialog > 0; }));
  EXPECT_GE(ticksUnderDialog, 3);
  window.SetScene(nullptr);
}

TEST(QtEventPump, WorksBeforeAnySceneIsShown) {
  GameWindow window(QStringLiteral("test"));
  QtEventPump pump(window);
  pump.ProcessMessages();
  pump.Sleep(0);
  pump.Sleep(-5);
}

TEST(QtFolders, ExecutableFolderEndsWithASlashAndDocumentsFolderDoesNot) {
  QtFolders folders;
  const std::string exe = folders.ExecutableFolder();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.back(), '/');
  EXPECT_EQ(exe, QCoreApplication::applicationDirPath().toStdString() + "/");
  const std::string docs = folders.DocumentsFolder();
  if (!docs.empty() && docs != "/") {
    EXPECT_NE(docs.back(), '/');
  }
}

TEST(QtFolders, DataIsFoundBesideTheExecutableFirstThenInTheInstalledShareFolder) {
  const QString share = QStringLiteral("../share/numabe-tokagesan");
  struct Case {
    const char* name;
    bool dataBeside, dataBesideIsAFile, dataInShare;
    bool expectShare;
  };
  const Case cases[] = {
      {"build tree", true, false, false, false},
      {"installed", false, false, true, true},
      {"both: the one beside wins", true, false, true, false},
      {"neither: the executable's folder", false, false, false, false},
      {"a file named Data is no Data folder", false, true, true, true},
  };
  for (const Case& c : cases) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("bin")));
    if (c.dataBeside) {
      ASSERT_TRUE(top.mkpath(QStringLiteral("bin/Data")));
    }
    if (c.dataBesideIsAFile) {
      QFile file(top.filePath(QStringLiteral("bin/Data")));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    if (c.dataInShare) {
      ASSERT_TRUE(top.mkpath(QStringLiteral("share/numabe-tokagesan/Data")));
    }
    const QString expected = QDir(top.filePath(c.expectShare ? QStringLiteral("share/numabe-tokagesan")
                                                             : QStringLiteral("bin"))).absolutePath() + '/';
    EXPECT_EQ(FolderHoldingData(top.filePath(QStringLiteral("bin")), share), expected) << c.name;
    EXPECT_EQ(FolderHoldingData(top.filePath(QStringLiteral("bin")) + '/', share), expected) << c.name;
  }
}

TEST(ClockRandom, UniformCoversEveryValueAndNothingElse) {
  ClockRandom random;
  random.Randomize();
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Uniform(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
}

TEST(ClockRandom, RangesOfOneOrLessGiveZero) {
  ClockRandom random;
  random.Randomize();
  for (int n : {1, 0, -4}) EXPECT_EQ(random.Uniform(n), 0) << n;
}

TEST(ClockRandom, SeedsFromTheClockSoRunsDiffer) {
  auto draws = [] {
    ClockRandom random;
    random.Randomize();
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(random.Uniform(1000000));
    return v;
  };
  auto first = draws();
  QThread::msleep(2);
  EXPECT_NE(first, draws());
}

TEST(QtTextMetrics, LongerTextsMeasureWiderAndEmptyOnesHaveALineHeight) {
  QtTextMetrics metrics;
  TextSize one = metrics.Measure(u"あ", 18);
  TextSize three = metrics.Measure(u"あいう", 18);
  TextSize empty = metrics.Measure(u"", 18);
  TextSize big = metrics.Measure(u"あ", 36);
  EXPECT_GT(one.width, 10);
  EXPECT_NEAR(three.width, 3 * one.width, 1.0);
  EXPECT_EQ(empty.width, 0);
  EXPECT_GT(empty.height, 18);
  EXPECT_NEAR(big.width, 2 * one.width, 2.0);
}

TEST(QtTextMetrics, AutoSizedTextIsPaintedWithinItsMeasuredBounds) {
  QtTextMetrics metrics;
  scene::Scene scene(400, 100);
  scene.SetTextMetrics(&metrics);
  scene.Root().SetFillColor(0xFF000000);
  auto& t = scene.Make<scene::Text>(scene.Root(), "answer");
  t.SetPosition(20, 20);
  t.SetFontSize(18);
  t.SetColor(0xFFFFFFFF);
  t.SetHorzAlign(scene::TextAlign::Leading);
  t.SetAutoSize(true);
  t.SetText(u"ぬまべのとかげさん");
  QRectF ink = InkBox(Render(scene), [](const QColor& c) { return c.lightness() > 60; });
  const QRectF bounds(t.X(), t.Y(), t.Width(), t.Height());
  EXPECT_TRUE(bounds.adjusted(-1, -1, 1, 1).contains(ink));
  EXPECT_GT(ink.width(), 0.85 * bounds.width());  // the measured width is the painted one
}

}  // namespace
}  // namespace numabe::qt
