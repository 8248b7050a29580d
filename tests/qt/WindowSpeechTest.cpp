// Speaking with the game window alive: the frame of the completed proverb is on screen before the
// voice, the window paints while it plays, and the game neither steps nor takes input meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>

#include "host/Probe.h"
#include "QtTestSupport.h"
#include "qt/GameSetup.h"
#include "qt/WindowSpeech.h"

namespace numabe::qt {
namespace {

// Runs f on the event thread from a worker thread and waits for it; false when the event thread
// did not run it within a generous time (it is blocked).
bool RunOnEventThread(QObject& context, const std::function<void()>& f) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  QMetaObject::invokeMethod(&context, [f, done] {
    f();
    done->set_value();
  }, Qt::QueuedConnection);
  return ran.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

// A voice that lets the test look at the window while it "plays", on whatever thread runs it.
class ProbeSpeech : public ISpeech {
 public:
  bool Create() override { return true; }
  void PlaySync(const std::u16string& notation, int) override {
    if (whileSpeaking) whileSpeaking(notation);
    ++spoken;
  }
  void Release() override {}
  std::function<void(const std::u16string&)> whileSpeaking;
  std::atomic<int> spoken{0};
};

// Counts what reaches a widget: paints and mouse presses.
class EventCounter : public QObject {
 public:
  std::atomic<int> paints{0};
  std::atomic<int> presses{0};

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    if (event->type() == QEvent::MouseButtonPress) ++presses;
    return false;
  }
};

int GoldPixels(const QImage& img, const QRectF& area) {
  return testing::Count(img, area, [](const QColor& c) { return testing::Near(c, QColor(0xFF, 0xD7, 0x00), 60); });
}

TEST(WindowSpeech, TheCompletedProverbIsOnScreenBeforeTheVoiceAndTheWindowPaintsWhileTheGameWaits) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  ProbeSpeech speech;
  GameSetup game(&folders, &speech);
  std::vector<std::string> errors;
  game.Window().SetErrorReport([&](const std::string& what) { errors.push_back(what); });
  ASSERT_TRUE(game.Start());
  GameWindow& window = game.Window();
  window.show();
  TForm1& f = game.Form();
  scene::Scene& scene = game.TheScene();
  ASSERT_TRUE(testhost::Looks(f).Checked().sound);
  EventCounter counter;
  window.installEventFilter(&counter);
  int ticks = 0;
  auto walk = testhost::Looks(f).Timer1().OnTimer;
  testhost::Probe(f).Writable(testhost::Looks(f).Timer1()).OnTimer = [&](scene::Timer& t) {
    ++ticks;
    walk(t);
  };

  // Everything below is looked at on the event thread, through RunOnEventThread: it answers only
  // if the thread runs its event loop while the voice plays.
  struct Seen {
    bool allPainted = false;  // every change of the scene was painted when the voice began
    std::u16string answer, written;
    bool paintedDuring = false;
    QImage frame;
    int ticksBefore = 0, ticksAfter = 0;
    int clicksActedOn = 0;
  };
  std::optional<Seen> title, proverb;
  // Clicks that reach the game's handlers of the collection button and of the first leaf.
  int actedOn = 0;
  for (scene::Control* c :
       {&testhost::Probe(f).Use("BtnZukan"),
        static_cast<scene::Control*>(&testhost::Probe(f).Writable(testhost::Looks(f).LeafControl(0)))}) {
    auto handler = c->OnClick;
    c->OnClick = [&actedOn, handler](scene::Control& sender) {
      ++actedOn;
      if (handler) handler(sender);
    };
  }
  speech.whileSpeaking = [&](const std::u16string& notation) {
    const bool isTitle = notation.find(u"ぬまべ") != std::u16string::npos;
    if (isTitle ? title.has_value() : proverb.has_value()) return;
    Seen seen;
    int paintsBefore = 0;
    ASSERT_TRUE(RunOnEventThread(window, [&] {
      seen.allPainted = window.PaintedChanges() == scene.ChangeCount();
      seen.answer = testhost::Looks(f).Answer();
      seen.written = testhost::Looks(f).Shown().seikai ? testhost::Looks(f).ShownSeikai() : u"";
      seen.ticksBefore = ticks;
      paintsBefore = counter.paints;
      window.update();  // as the desktop asks when the window is uncovered
    })) << "the event loop did not run while the voice played";
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == paintsBefore && waited.elapsed() < 30000) QThread::msleep(5);
    seen.paintedDuring = counter.paints > paintsBefore;
    // Time passes and the player clicks the board and a button: the game acts on neither, then or
    // when the voice has ended.
    QThread::msleep(600);
    ASSERT_TRUE(RunOnEventThread(window, [&] {
      const int before = actedOn;
      testing::ClickAt(window, QPointF(testhost::Looks(f).View("BtnZukan").AbsoluteX() + 10,
                                       testhost::Looks(f).View("BtnZukan").AbsoluteY() + 10));
      testing::ClickAt(window, QPointF(testhost::Looks(f).LeafControl(0).AbsoluteX() + 10,
                                       testhost::Looks(f).LeafControl(0).AbsoluteY() + 10));
      seen.clicksActedOn = actedOn - before;
      seen.frame = window.grab().toImage();
      seen.ticksAfter = ticks;
    }));
    (isTitle ? title : proverb) = seen;
  };

  // The title demonstration ends with the game's name spoken.
  ASSERT_TRUE(testing::WaitFor([&] { return !testhost::Looks(f).Title(); }, 120000)) << "the title did not end";
  ASSERT_TRUE(title.has_value());
  EXPECT_TRUE(title->allPainted);
  EXPECT_EQ(title->answer, u"ぬまべのとかげさん");
  EXPECT_TRUE(title->paintedDuring);
  EXPECT_EQ(title->ticksAfter, title->ticksBefore);
  EXPECT_EQ(title->clicksActedOn, 0);

  // A question, and its example playback completes a proverb.
  testhost::Probe(f).Press("BtnShutudai");
  const QImage before = window.grab().toImage();
  const QRectF writtenArea(testhost::Looks(f).View("RectSeikai").AbsoluteX(),
                           testhost::Looks(f).View("RectSeikai").AbsoluteY(), 300, 40);
  testhost::Probe(f).Press("BtnSeikairei");
  ASSERT_TRUE(testing::WaitFor([&] { return proverb.has_value(); }, 120000)) << "no proverb was spoken";
  EXPECT_TRUE(proverb->allPainted);
  EXPECT_FALSE(proverb->written.empty());
  EXPECT_TRUE(proverb->paintedDuring);
  EXPECT_GT(GoldPixels(proverb->frame, writtenArea), GoldPixels(before, writtenArea) + 20)
      << "the frame painted during the voice does not show the written form";
  EXPECT_EQ(proverb->ticksAfter, proverb->ticksBefore) << "the playback stepped while the voice played";
  EXPECT_EQ(proverb->clicksActedOn, 0);
  EXPECT_EQ(actedOn, 0) << "a click given during the voice was acted on afterwards";

  // Afterwards clicks reach the window again.
  const int presses = counter.presses;
  testing::ClickAt(window, QPointF(5, 5));
  EXPECT_EQ(counter.presses, presses + 1);
  window.removeEventFilter(&counter);
  EXPECT_TRUE(errors.empty());
}

TEST(InputHold, ACloseAskedForDuringTheHoldHappensWhenItEnds) {
  QWidget window;
  window.show();
  {
    InputHold hold;
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
  }
  EXPECT_TRUE(testing::WaitFor([&] { return !window.isVisible(); }));
}

}  // namespace
}  // namespace numabe::qt
