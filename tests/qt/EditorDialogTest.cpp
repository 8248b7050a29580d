// The editor's real window: its layout, the modal round trip, the buttons, and saving through TForm2.
#include "qt/EditorDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "host/TestHost.h"
#include "qt/GameWindow.h"
#include "qt/QtServices.h"
#include "store/Unit2.h"
#include "text/Cp932.h"

namespace numabe::qt {
namespace {

namespace fs = std::filesystem;

// Steps played against modal windows: each waits until its window is the active modal one, then
// acts from a fresh event, so that a modal box its action opens runs in its own loop. A modal window
// still open after the deadline fails the test and is closed, so a broken dialog cannot hang the run.
class ModalScript {
 public:
  // ready is asked about the active modal widget on every poll; act runs once, from its own event,
  // on the widget that ready accepted.
  struct Step {
    std::function<bool(QWidget* modal)> ready;
    std::function<void(QWidget* modal)> act;
  };
  // Polling starts here, but the timer can only fire while an event loop runs, so a script has to
  // be built before the blocking call that opens the dialog. The age clock starts here too, so the
  // deadline covers the whole script and not each step.
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(10);
    age_.start();
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  void Poll() {
    // A step is already queued but has not begun. Without this check another tick could queue the
    // same step twice.
    if (busy_) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (age_.elapsed() > kDeadlineMs && modal) {
      // The failure is reported once, but every later tick still rejects whatever is modal, so
      // nested windows are closed one after another. No further step runs while a modal window is
      // open.
      if (!timedOut_) ADD_FAILURE() << "a modal window is still open after step " << next_;
      timedOut_ = true;
      // The qualified call skips virtual dispatch, so a dialog whose own reject() ignores the
      // request is closed all the same.
      if (auto* open = qobject_cast<QDialog*>(modal)) open->QDialog::reject();
      return;
    }
    if (Done()) return;
    if (!modal || !modal->isVisible() || !steps_[next_].ready(modal)) return;
    busy_ = true;
    QTimer::singleShot(0, qApp, [this, modal] {
      // The index moves on and busy_ is cleared before act runs, because act may block in a nested
      // modal loop that needs the next step. In the save test the first step's click on OK opens
      // the message box, and the second step closes that box while the first act is still on the
      // stack.
      Step& step = steps_[next_++];
      busy_ = false;
      step.act(modal);
    });
  }

  static constexpr int kDeadlineMs = 10000;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QElapsedTimer age_;
  bool busy_ = false;
  bool timedOut_ = false;
  // Declared last and so destroyed first: the timer and its connection are gone before the steps
  // they use.
  QTimer poll_;
};

// QMessageBox is itself a QDialog, so it has to be excluded, or a step meant for the editor could
// act on the message box above it.
bool IsEditor(QWidget* w) { return qobject_cast<QDialog*>(w) && !qobject_cast<QMessageBox*>(w); }
bool IsMessageBox(QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }

// Records what the owner's side of the buttons is asked.
struct Owner {
  std::vector<std::u16string> okTexts;
  std::vector<bool> answers;  // what each OK returns, in order; true once they run out
  int cancels = 0;
  EditorButtons Buttons() {
    // Both callbacks hold a pointer to this Owner, so it must stay in place for as long as they
    // can be called.
    return {[this](const std::u16string& text) {
              okTexts.push_back(text);
              // The text is already recorded, so size() - 1 is the index of this call. With
              // answers = {false} the first OK has size 1 and returns answers[0], false; a second
              // has size 2 and returns true.
              const bool answer = okTexts.size() <= answers.size() ? answers[okTexts.size() - 1] : true;
              return answer;
            },
            [this] { ++cancels; }};
  }
};

TEST(EditorDialog, StandsAsDesigned) {
  EditorDialog d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("追加問題の編集"));
  // Equal minimum and maximum sizes are what fix the window's size.
  EXPECT_EQ(d.minimumSize(), QSize(640, 480));
  EXPECT_EQ(d.maximumSize(), QSize(640, 480));
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(d.windowFlags() & Qt::WindowSystemMenuHint);

  EXPECT_EQ(d.Memo1->geometry(), QRect(0, 0, 641, 401));
  // pixelSize() is -1 for a font set in points, so this also checks that the size was given in
  // pixels and does not follow the screen's DPI.
  EXPECT_EQ(d.Memo1->font().pixelSize(), 14);
  EXPECT_TRUE(d.Memo1->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(d.Memo1->isReadOnly());
  struct ButtonCase {
    QPushButton* button;
    QRect geometry;
    QString text;
  };
  for (const ButtonCase& c : {ButtonCase{d.BtnOK, QRect(100, 429, 117, 44), QStringLiteral("OK")},
                              ButtonCase{d.BtnCancel, QRect(388, 429, 125, 44), QStringLiteral("キャンセル")}}) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(c.button->geometry(), c.geometry);
    EXPECT_EQ(c.button->text(), c.text);
    EXPECT_EQ(c.button->font().pixelSize(), 20);
  }
}

TEST(EditorDialog, OpensCentredWithTheCaretAtTheStartAndOkHandsBackWhatWasTyped) {
  EditorDialog d;
  Owner owner;
  // The expectations inside the step count for nothing if it never runs; this flag shows that it
  // did.
  bool checked = false;
  ModalScript script({{IsEditor, [&](QWidget*) {
                         EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("一行目\n二行目"));
                         EXPECT_EQ(d.Memo1->textCursor().position(), 0);
                         EXPECT_EQ(d.focusWidget(), d.Memo1);
                         if (QScreen* screen = QGuiApplication::primaryScreen()) {
                           const QPoint offset = d.frameGeometry().center() - screen->availableGeometry().center();
                           // Centres are rounded to whole pixels, so a small offset is allowed.
                           EXPECT_LE(offset.manhattanLength(), 2);
                         }
                         // What an input method commits lands at the caret.
                         QInputMethodEvent compose;
                         compose.setCommitString(QStringLiteral("ねこ"));
                         QCoreApplication::sendEvent(d.Memo1, &compose);
                         checked = true;
                         d.BtnOK->click();
                       }}});
  // Blocks until the dialog closes; the step above runs inside this call.
  d.ShowModal(u"一行目\n二行目", owner.Buttons());
  EXPECT_TRUE(checked);
  // The caret stood at position 0, so the committed ねこ comes before the first line.
  EXPECT_EQ(owner.okTexts, std::vector<std::u16string>{u"ねこ一行目\n二行目"});
  EXPECT_EQ(owner.cancels, 0);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
}

TEST(EditorDialog, OkThatIsRefusedKeepsTheDialogOpenWithTheText) {
  EditorDialog d;
  Owner owner;
  owner.answers = {false};
  ModalScript script({{IsEditor, [&](QWidget*) { d.BtnOK->click(); }},
                      {IsEditor, [&](QWidget*) {
                         EXPECT_TRUE(d.isVisible());
                         EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("猫に小判"));
                         // The refused OK left the dialog modal, so something has to close it or
                         // ShowModal would not return before the deadline.
                         d.BtnCancel->click();
                       }}});
  d.ShowModal(u"猫に小判", owner.Buttons());
  // Had the first OK closed the dialog, the second step would have found no editor and the script
  // would be unfinished.
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(owner.okTexts.size(), 1u);
  EXPECT_EQ(owner.cancels, 1);
}

TEST(EditorDialog, CancelAndTheTitleBarCloseOnlyCancelAndEscapeDoesNothing) {
  EditorDialog d;
  Owner owner;
  {
    ModalScript script({{IsEditor, [&](QWidget*) { d.BtnCancel->click(); }}});
    d.ShowModal(u"あ", owner.Buttons());
  }
  {
    // The first script ended with its block, so only one timer drives the dialog in this round.
    ModalScript script({{IsEditor,
                         [&](QWidget*) {
                           QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                           // Sent to the memo, where typing goes. A key the memo does not handle
                           // passes up to the dialog, and a plain QDialog rejects itself on
                           // Escape.
                           QCoreApplication::sendEvent(d.Memo1, &escape);
                         }},
                        {IsEditor, [&](QWidget*) {
                           EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("い"));
                           d.close();  // the title bar's close button
                         }}});
    d.ShowModal(u"い", owner.Buttons());
    EXPECT_TRUE(script.Done());
  }
  EXPECT_TRUE(owner.okTexts.empty());
  // One from the button and one from close(); Escape added none.
  EXPECT_EQ(owner.cancels, 2);
  EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
}

std::string Bytes(const fs::path& path) {
  // Binary mode keeps CR LF as stored, so the comparison is byte for byte. A file that cannot be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The whole editor on the Qt host: a failed save is reported over the editor, which stays open.
TEST(EditorDialog, SavesThroughTForm2AndReportsAFailedSaveOverTheEditor) {
  testhost::TempFolders folders;
  const fs::path data = folders.docsDir / "data";
  fs::create_directories(data);
  const std::string old = cp932::Encode(u"雨垂れ石を穿つ\r\n");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the editor reads it.
  std::ofstream(data / "NewTuikamondai.txt", std::ios::binary) << old;

  GameWindow window(QStringLiteral("ぬまべのとかげさん"));
  QtDialogs dialogs(window);
  // The window is the editor's Qt parent, yet both live on the stack. Declared after the window,
  // the editor is destroyed first and leaves its parent, which would otherwise try to delete it.
  EditorDialog editor(&window);
  TForm2 form2(dialogs, editor, data.u16string(), folders.exeDir.u16string() + u"/");

  QString boxText;
  QWidget* boxParent = nullptr;
  ModalScript script({{IsEditor,
                       [&](QWidget*) {
                         // The line break that ends the file does not show up as an empty last
                         // line.
                         EXPECT_EQ(editor.Memo1->toPlainText(), QStringLiteral("雨垂れ石を穿つ"));
                         // Hangul has no place in CP932, so this text cannot be encoded and the
                         // save has to fail.
                         editor.Memo1->setPlainText(QStringLiteral("고양이\nねこ"));
                         editor.BtnOK->click();
                       }},
                      {IsMessageBox,
                       [&](QWidget* modal) {
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         boxText = box->text();
                         boxParent = box->parentWidget();
                         // Checked while the box is still open: the failed save must not have
                         // truncated or changed the file.
                         EXPECT_EQ(Bytes(data / "NewTuikamondai.txt"), old);
                         box->button(QMessageBox::Ok)->click();
                       }},
                      {IsEditor, [&](QWidget*) {
                         EXPECT_EQ(editor.Memo1->toPlainText(), QStringLiteral("고양이\nねこ"));
                         editor.Memo1->setPlainText(QStringLiteral("猫\nねこ"));
                         editor.BtnOK->click();
                       }}});
  form2.Execute();
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(boxText, QStringLiteral("保存できませんでした。"));
  EXPECT_EQ(boxParent, &editor);
  // The memo's single line feeds are written as CR LF, and the last line gets one as well.
  EXPECT_EQ(Bytes(data / "NewTuikamondai.txt"), cp932::Encode(u"猫\r\nねこ\r\n"));
  EXPECT_FALSE(editor.isVisible());
}

}  // namespace
}  // namespace numabe::qt
