// The keyboard on the game window: the Tab order over painted controls, Space and Enter clicking
// the focused one, arrows in a radio group, the focus ring and errors from keyboard handlers.
#include "qt/GameWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QImage>
#include <QKeyEvent>
#include <stdexcept>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "scene/Scene.h"

namespace numabe::qt {
namespace {

using testing::Count;

// Sends a whole key stroke, press then release, straight to the widget. sendEvent returns after
// the event has been handled, so a test can check the result on the next line without waiting.
// With autoRepeat set, both events are marked as coming from a key held down.
void Key(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false) {
  QKeyEvent press(QEvent::KeyPress, key, mods, QString(), autoRepeat);
  QCoreApplication::sendEvent(&w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, QString(), autoRepeat);
  QCoreApplication::sendEvent(&w, &release);
}
void Tab(QWidget& w) { Key(w, Qt::Key_Tab); }
// Qt normally turns Shift+Tab into its own key code, Key_Backtab, with Shift still set. The plain
// Tab code with Shift is tested separately.
void BackTab(QWidget& w) { Key(w, Qt::Key_Backtab, Qt::ShiftModifier); }

// The limit of 220 instead of 255 still accepts slightly blended pixels, and is far above the
// background's 24, 36 and 48.
bool IsRingWhite(const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }

// Sends key strokes to a GameWindow and checks which control has the focus, which handlers ran and
// where the white ring was painted. Controls made by MakeButton append their names to clicked,
// exception texts go to errors, and FocusedName turns the window's answer into a string. Controls
// are walked in the order in which the scene tree holds them, so the order of creation in a test
// decides what each Tab should reach.
class KeyboardFocusTest : public ::testing::Test {
 protected:
  KeyboardFocusTest() : scene(300, 200), window(QStringLiteral("ぬまべのとかげさん")) {
    scene.Root().SetFillColor(0xFF182430);  // a dark evening: nothing white but the ring
    window.SetErrorReport([this](const std::string& what) { errors.push_back(what); });
    window.SetScene(&scene);
  }
  // Lets go of the scene before the vectors used by the callbacks are destroyed.
  ~KeyboardFocusTest() override { window.SetScene(nullptr); }

  // A button with its face picture as the game makes them; it records its clicks.
  scene::Button& MakeButton(scene::Control& parent, const char* name, float x, float y) {
    // The face picture added below fills the button but never takes the focus, so one button is
    // one stop for Tab.
    auto& b = scene.Make<scene::Button>(parent, name);
    b.SetBounds(x, y, 60, 40);
    scene.Make<scene::Image>(b, std::string(name) + "Face").SetBounds(0, 0, 60, 40);
    b.OnClick = [this](scene::Control& c) { clicked.push_back(c.Name()); };
    return b;
  }
  // An empty string means that no control has the focus, including the time when the remembered
  // one is disabled or hidden.
  std::string FocusedName() const {
    const scene::Control* c = window.FocusedControl();
    return c ? c->Name() : "";
  }
  // White ring pixels in a band just around r (the ring lies within 3 px of the bounds).
  int RingPixels(const QRectF& r) {
    const QImage shot = window.grab().toImage();
    // Subtracting the inner rectangle leaves a band on both sides of the edge, so white inside a
    // control's face does not count. For a 60 by 40 button that is 68 by 48 less 54 by 34, at most
    // 1428 pixels at normal scale.
    return Count(shot, r.adjusted(-4, -4, 4, 4), IsRingWhite) - Count(shot, r.adjusted(3, 3, -3, -3), IsRingWhite);
  }

  scene::Scene scene;
  GameWindow window;
  std::vector<std::string> errors;
  std::vector<std::string> clicked;
};

TEST_F(KeyboardFocusTest, TabWalksFocusableControlsInTreeOrderSkippingDisabledAndHiddenAndWraps) {
  auto& group = scene.Make<scene::GroupBox>(scene.Root(), "group");
  group.SetBounds(0, 0, 120, 70);
  scene.Make<scene::RadioButton>(group, "easy").SetBounds(0, 0, 110, 33);
  scene.Make<scene::RadioButton>(group, "hard").SetBounds(0, 33, 110, 33);
  auto& box = scene.Make<scene::Rectangle>(scene.Root(), "box");  // not focusable itself
  box.SetBounds(130, 0, 100, 40);
  scene.Make<scene::CheckBox>(box, "sound").SetBounds(0, 0, 100, 40);
  auto& hidden = scene.Make<scene::Rectangle>(scene.Root(), "hiddenBox");
  // The check box inside stays visible by its own setting, so skipping it requires a look at its
  // ancestors. The disabled box further down does the same for the enabled state.
  hidden.SetVisible(false);
  scene.Make<scene::CheckBox>(hidden, "insideHidden");
  auto& panel = scene.Make<scene::Rectangle>(scene.Root(), "panel");
  panel.SetBounds(0, 80, 200, 100);
  MakeButton(panel, "disabledButton", 0, 0).SetEnabled(false);
  MakeButton(panel, "hint", 60, 0);
  MakeButton(panel, "hiddenButton", 120, 0).SetVisible(false);
  auto& off = scene.Make<scene::Rectangle>(scene.Root(), "disabledBox");
  off.SetEnabled(false);
  scene.Make<scene::CheckBox>(off, "insideDisabled");
  scene.Make<scene::Text>(scene.Root(), "label", scene::ControlKind::Label).SetText(u"得点");

  EXPECT_EQ(FocusedName(), "");  // nothing until the first Tab
  struct Step {
    bool forward;
    const char* expected;
  };
  // Each step starts where the one before ended. The fifth goes forward from the last control,
  // hint, and wraps to easy; the sixth goes back from easy and wraps to hint.
  const Step steps[] = {{true, "easy"},  {true, "hard"}, {true, "sound"}, {true, "hint"},
                        {true, "easy"},  {false, "hint"}, {false, "sound"}, {false, "hard"}};
  for (const Step& s : steps) {
    s.forward ? Tab(window) : BackTab(window);
    EXPECT_EQ(FocusedName(), s.expected);
  }
  EXPECT_TRUE(clicked.empty());  // moving the focus clicks nothing
}

TEST_F(KeyboardFocusTest, ShiftTabFromNothingFocusesTheLastAndTabKeyWithShiftGoesBackToo) {
  MakeButton(scene.Root(), "first", 0, 0);
  MakeButton(scene.Root(), "last", 100, 0);
  // Going back with no focus starts from the end of the order, just as going forward starts from
  // its beginning.
  BackTab(window);
  EXPECT_EQ(FocusedName(), "last");
  Key(window, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(FocusedName(), "first");
}

TEST_F(KeyboardFocusTest, TabWithNothingFocusableFocusesNothingAndSpaceDoesNothing) {
  MakeButton(scene.Root(), "off", 0, 0).SetEnabled(false);
  Tab(window);
  BackTab(window);
  EXPECT_EQ(FocusedName(), "");
  Key(window, Qt::Key_Space);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(KeyboardFocusTest, SpaceOrEnterOnAFocusedButtonRunsItsOnClickOnce) {
  MakeButton(scene.Root(), "go", 0, 0);
  // Key_Return is the main Enter key and Key_Enter the one on the keypad; Qt reports them as
  // different codes.
  for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    clicked.clear();
    window.SetScene(&scene);  // showing the scene afresh forgets the focus
    // Sent before any Tab: without a focused control the key must not click the button, even
    // though it is the only one.
    Key(window, key);
    EXPECT_TRUE(clicked.empty());
    Tab(window);
    Key(window, key);
    EXPECT_EQ(clicked, std::vector<std::string>{"go"});
    Key(window, key, Qt::NoModifier, true);  // held down: the repeats click nothing more
    EXPECT_EQ(clicked.size(), 1u);
  }
}

TEST_F(KeyboardFocusTest, EnterOnAFocusedCheckBoxTogglesItAndRaisesOnChange) {
  auto& check = scene.Make<scene::CheckBox>(scene.Root(), "sound");
  check.SetBounds(10, 10, 100, 30);
  check.SetChecked(true);
  std::vector<bool> changes;
  // Attached after SetChecked, so the initial mark is not recorded. The handler reads the state
  // after the toggle: false for Enter, then true for Space.
  check.OnChange = [&](scene::Toggle& t) { changes.push_back(t.Checked()); };
  int clicks = 0;
  check.OnClick = [&](scene::Control&) { ++clicks; };
  Tab(window);
  Key(window, Qt::Key_Return);
  EXPECT_FALSE(check.Checked());
  Key(window, Qt::Key_Space);
  EXPECT_TRUE(check.Checked());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(clicks, 2);
}

// Adds a group of two radio buttons and a push button behind it, so the Tab order is easy, hard,
// after. Each change is noted as a name with + or -, which shows both halves of an exclusion and
// their order. easy is checked before the handlers are attached, so changes starts out empty.
class RadioKeys : public KeyboardFocusTest {
 protected:
  RadioKeys() {
    auto& group = scene.Make<scene::GroupBox>(scene.Root(), "level");
    group.SetBounds(150, 0, 120, 80);
    easy = &scene.Make<scene::RadioButton>(group, "easy");
    easy->SetBounds(0, 0, 110, 33);
    easy->GroupName = "GameLevel";
    easy->SetChecked(true);
    hard = &scene.Make<scene::RadioButton>(group, "hard");
    hard->SetBounds(0, 33, 110, 33);
    hard->GroupName = "GameLevel";
    for (auto* r : {easy, hard}) {
      r->OnChange = [this](scene::Toggle& t) { changes.push_back(t.Name() + (t.Checked() ? "+" : "-")); };
      r->OnClick = [this](scene::Control& c) { clicked.push_back(c.Name()); };
    }
    MakeButton(scene.Root(), "after", 0, 100);
  }
  scene::RadioButton* easy = nullptr;
  scene::RadioButton* hard = nullptr;
  std::vector<std::string> changes;
};

TEST_F(RadioKeys, SpaceOnAFocusedRadioButtonChecksItAndUnchecksItsSibling) {
  Tab(window);
  // Two Tabs move the focus from nothing to easy and on to hard. Tab alone selects nothing, or
  // changes would already hold entries when Space is pressed.
  Tab(window);
  ASSERT_EQ(FocusedName(), "hard");
  Key(window, Qt::Key_Space);
  EXPECT_TRUE(hard->Checked());
  EXPECT_FALSE(easy->Checked());
  // The sibling loses its mark before the new one is reported, so a handler hearing "hard+" has
  // already heard "easy-".
  EXPECT_EQ(changes, (std::vector<std::string>{"easy-", "hard+"}));
  EXPECT_EQ(clicked, std::vector<std::string>{"hard"});
  Key(window, Qt::Key_Space);  // the checked one stays checked and changes nothing
  EXPECT_TRUE(hard->Checked());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(RadioKeys, ArrowsMoveWithinTheGroupAndSelectWrapping) {
  Tab(window);
  ASSERT_EQ(FocusedName(), "easy");
  Key(window, Qt::Key_Down);
  EXPECT_EQ(FocusedName(), "hard");
  EXPECT_TRUE(hard->Checked());
  Key(window, Qt::Key_Down);  // wraps inside the group, never to the button after it
  EXPECT_EQ(FocusedName(), "easy");
  EXPECT_TRUE(easy->Checked());
  // Up from the first button wraps to the last one in the group.
  Key(window, Qt::Key_Up);
  EXPECT_EQ(FocusedName(), "hard");
  // An arrow does more than move the focus: it clicks the button it arrives at, once for each of
  // the three strokes.
  EXPECT_EQ(clicked, (std::vector<std::string>{"hard", "easy", "hard"}));

  hard->SetEnabled(false);  // a disabled neighbour is passed over; alone, the arrow does nothing
  // The focus was on hard when it was disabled. Tab goes on from that place to after, and going
  // back from there passes over hard to easy.
  Tab(window);
  ASSERT_EQ(FocusedName(), "after");
  BackTab(window);
  ASSERT_EQ(FocusedName(), "easy");
  clicked.clear();
  Key(window, Qt::Key_Down);
  EXPECT_EQ(FocusedName(), "easy");
  EXPECT_TRUE(clicked.empty());
}

TEST_F(RadioKeys, ArrowsOnAFocusedButtonDoNothing) {
  // With nothing focused, going back lands on the last control, which is the push button outside
  // the group.
  BackTab(window);
  ASSERT_EQ(FocusedName(), "after");
  Key(window, Qt::Key_Down);
  Key(window, Qt::Key_Up);
  EXPECT_EQ(FocusedName(), "after");
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(changes.empty());
}

TEST_F(KeyboardFocusTest, ExceptionFromAHandlerRunByTheKeyboardIsReportedAndTheWindowKeepsWorking) {
  auto& broken = MakeButton(scene.Root(), "broken", 0, 0);
  // Replaces the recording handler, so a click on this button shows up in errors and not in
  // clicked.
  broken.OnClick = [](scene::Control&) { throw std::runtime_error("hint broke"); };
  MakeButton(scene.Root(), "fine", 100, 0);
  Tab(window);
  Key(window, Qt::Key_Space);
  ASSERT_EQ(errors, std::vector<std::string>{"hint broke"});
  // The failure must not cost the control its focus, since the next Tab is expected to go on from
  // here.
  EXPECT_EQ(FocusedName(), "broken");
  Tab(window);
  Key(window, Qt::Key_Return);
  EXPECT_EQ(clicked, std::vector<std::string>{"fine"});
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(KeyboardFocusTest, FocusRingIsPaintedOnlyAroundTheFocusedControl) {
  auto& a = MakeButton(scene.Root(), "a", 20, 20);
  auto& b = MakeButton(scene.Root(), "b", 120, 20);
  window.show();
  // Both buttons are children of the root, so their own coordinates are also window coordinates.
  const QRectF ra(a.X(), a.Y(), a.Width(), a.Height()), rb(b.X(), b.Y(), b.Width(), b.Height());
  EXPECT_EQ(RingPixels(ra) + RingPixels(rb), 0);  // the first picture shows no ring
  Tab(window);
  EXPECT_GT(RingPixels(ra), 150);  // all the way round: 2 px by about 200 px
  EXPECT_EQ(RingPixels(rb), 0);
  Tab(window);
  EXPECT_EQ(RingPixels(ra), 0);
  EXPECT_GT(RingPixels(rb), 150);
}

TEST_F(KeyboardFocusTest, RingAtTheWindowEdgeStaysInsideTheWindow) {
  // Like the level buttons, whose bounds reach past the window's right edge.
  auto& radio = scene.Make<scene::RadioButton>(scene.Root(), "edge");
  // The right edge lies at 310, 10 past the window, and the bottom edge at 200, exactly on its
  // border. A ring drawn around these bounds would be cut off on both sides, so it has to be
  // pulled in.
  radio.SetBounds(220, 150, 90, 50);
  window.show();
  Tab(window);
  const QImage shot = window.grab().toImage();
  const double right = scene.Root().Width(), bottom = scene.Root().Height();
  // Looks at a strip 4 wide along the right edge, 30 high. A ring 2 pixels thick would fill about
  // 60 of it; the limit of 20 leaves room for blending. The bottom strip works alike, with about
  // 120 against 60.
  EXPECT_GT(Count(shot, QRectF(right - 4, 160, 4, 30), IsRingWhite), 20);
  EXPECT_GT(Count(shot, QRectF(230, bottom - 4, 60, 4), IsRingWhite), 60);
}

TEST_F(KeyboardFocusTest, FocusedControlThatGetsDisabledOrHiddenLosesItsRingAndTabGoesOnFromItsPlace) {
  enum class Loss { DisabledItself, HiddenItself, ParentDisabled, ParentHidden };
  for (Loss loss : {Loss::DisabledItself, Loss::HiddenItself, Loss::ParentDisabled, Loss::ParentHidden}) {
    SCOPED_TRACE(static_cast<int>(loss));
    // A new scene for each case keeps one loss from carrying over into the next.
    scene::Scene local(300, 200);
    local.Root().SetFillColor(0xFF182430);
    window.SetScene(&local);
    auto& panel = local.Make<scene::Rectangle>(local.Root(), "panel");
    panel.SetBounds(0, 0, 300, 100);
    auto make = [&](const char* name, float x) -> scene::Button& {
      auto& b = local.Make<scene::Button>(panel, name);
      b.SetBounds(x, 20, 60, 40);
      b.OnClick = [this](scene::Control& c) { clicked.push_back(c.Name()); };
      return b;
    };
    make("first", 20);
    auto& second = make("second", 120);
    make("third", 220);
    window.show();
    Tab(window);
    Tab(window);
    ASSERT_EQ(FocusedName(), "second");
    // The panel sits at (0, 0), so the button's position in it is also its position in the window.
    // The rectangle is taken before the loss, to look at the same place afterwards.
    const QRectF r(second.X(), second.Y(), second.Width(), second.Height());
    ASSERT_GT(RingPixels(r), 150);

    switch (loss) {
      case Loss::DisabledItself: second.SetEnabled(false); break;
      case Loss::HiddenItself: second.SetVisible(false); break;
      // The parent cases leave the button's own flags alone; the window has to notice that an
      // ancestor took the focus away.
      case Loss::ParentDisabled: panel.SetEnabled(false); break;
      case Loss::ParentHidden: panel.SetVisible(false); break;
    }
    window.Tick();  // the game changed the scene; the window repaints
    EXPECT_EQ(FocusedName(), "");
    EXPECT_EQ(RingPixels(r), 0);
    clicked.clear();
    // Space must not reach the control that was focused before, although the window still
    // remembers its place.
    Key(window, Qt::Key_Space);
    EXPECT_TRUE(clicked.empty());

    // With the whole panel disabled or hidden, first and third are out of reach too, so there
    // would be nothing for Tab to find.
    if (loss == Loss::DisabledItself || loss == Loss::HiddenItself) {
      // The walk starts from the place of second and not from the beginning, which would give
      // first. Going back from third then passes over second.
      Tab(window);
      EXPECT_EQ(FocusedName(), "third");
      BackTab(window);
      EXPECT_EQ(FocusedName(), "first");
    }
    // Attaches the fixture's scene again before local is destroyed at the end of this round.
    window.SetScene(&scene);
  }
}

TEST_F(KeyboardFocusTest, FocusedControlEnabledAgainBeforeAnyTabHasItsFocusBack) {
  // The game disables its buttons while it works and enables them afterwards; the keyboard user
  // finds the focus where it was.
  auto& hint = MakeButton(scene.Root(), "hint", 20, 20);
  MakeButton(scene.Root(), "undo", 120, 20);
  Tab(window);
  // The window reports no focus now but keeps the place. A Tab at this point would move on from
  // it, so the test enables the button before pressing anything else.
  hint.SetEnabled(false);
  EXPECT_EQ(FocusedName(), "");
  hint.SetEnabled(true);
  EXPECT_EQ(FocusedName(), "hint");
  Key(window, Qt::Key_Space);
  EXPECT_EQ(clicked, std::vector<std::string>{"hint"});
}

TEST_F(KeyboardFocusTest, KeyHandlerThatDisablesItsOwnButtonClicksOnlyOnce) {
  auto& start = MakeButton(scene.Root(), "start", 20, 20);
  start.OnClick = [this](scene::Control& c) {
    clicked.push_back(c.Name());
    // The first Space disables the button from inside its own click. The second Space then finds
    // no usable focus and must not run the handler again.
    c.SetEnabled(false);
  };
  Tab(window);
  Key(window, Qt::Key_Space);
  Key(window, Qt::Key_Space);
  EXPECT_EQ(clicked, std::vector<std::string>{"start"});
}

TEST_F(KeyboardFocusTest, ControlKeysAreLeftAlone) {
  MakeButton(scene.Root(), "a", 20, 20);
  MakeButton(scene.Root(), "b", 120, 20);
  Tab(window);
  // With Control held, Tab must not move the focus, and Space below must not click.
  Key(window, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(FocusedName(), "a");
  Key(window, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_TRUE(clicked.empty());
}

// A board of the game's kind: a control that takes keys itself, hidden until a key shows it.
class BoardKeys : public KeyboardFocusTest {
 protected:
  // Builds the Tab order cursor, question, hint. Having an OnKey handler is what lets the cursor
  // take the focus although it is a plain rectangle and hidden at first.
  BoardKeys() {
    auto& board = scene.Make<scene::Rectangle>(scene.Root(), "board");
    board.SetBounds(20, 20, 150, 120);
    cursor = &scene.Make<scene::Rectangle>(board, "cursor");
    cursor->SetBounds(50, 40, 50, 40);
    cursor->SetVisible(false);
    // The cursor lies on top of the board, so without this it could catch mouse clicks meant for
    // what is under it.
    cursor->SetHitTest(false);
    cursor->OnKey = [this](scene::Control& c, scene::Key k) {
      keys.push_back(k);
      c.SetVisible(true);
      // Tells the window that the key was used.
      return true;
    };
    MakeButton(scene.Root(), "question", 200, 20);
    MakeButton(scene.Root(), "hint", 200, 80);
    // The base constructor attached the scene while it was still empty. Attaching it again, now
    // that the cursor exists, gives the cursor the focus before any key is pressed.
    window.SetScene(&scene);  // the window opens on this scene
  }
  scene::Rectangle* cursor = nullptr;
  std::vector<scene::Key> keys;
};

TEST_F(BoardKeys, TheBoardHasTheFocusFromTheStartAndTakesArrowsSpaceAndEnter) {
  EXPECT_EQ(FocusedName(), "cursor");
  Key(window, Qt::Key_Right);
  Key(window, Qt::Key_Down);
  Key(window, Qt::Key_Left, Qt::NoModifier, true);  // a held arrow keeps moving
  Key(window, Qt::Key_Up);
  Key(window, Qt::Key_Space);
  Key(window, Qt::Key_Return);
  Key(window, Qt::Key_Enter);
  Key(window, Qt::Key_Space, Qt::NoModifier, true);  // a held Space acts once, never again
  Key(window, Qt::Key_Return, Qt::NoModifier, true);
  using K = scene::Key;
  // Seven entries for nine strokes: the repeated Left counts as a move, while the repeated Space
  // and Return are missing. All three activating keys arrive as the same Activate.
  EXPECT_EQ(keys, (std::vector<K>{K::Right, K::Down, K::Left, K::Up, K::Activate, K::Activate, K::Activate}));
  EXPECT_TRUE(clicked.empty()) << "no button was clicked";

  keys.clear();
  {
    // The hold lasts to the end of this block. The check after it would find keys that had been
    // kept and delivered late, and also the Control+Right sent in between.
    scene::SceneHold hold(scene);  // speech: keys are dropped, not kept
    Key(window, Qt::Key_Right);
    Key(window, Qt::Key_Space);
  }
  Key(window, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_TRUE(keys.empty());
}

TEST_F(BoardKeys, TabAndShiftTabGoFromTheBoardToTheButtonsAndBackInOneRing) {
  // The walk starts at cursor, so the first Tab gives question and the third comes back to cursor.
  // The list ends on question, which is where the walk back begins.
  const char* forward[] = {"question", "hint", "cursor", "question"};
  for (const char* name : forward) {
    Tab(window);
    EXPECT_EQ(FocusedName(), name);
  }
  const char* back[] = {"cursor", "hint", "question", "cursor"};
  for (const char* name : back) {
    BackTab(window);
    EXPECT_EQ(FocusedName(), name);
  }
  // On a button the arrows are the button's (nothing), and Space clicks the button.
  Tab(window);
  ASSERT_EQ(FocusedName(), "question");
  Key(window, Qt::Key_Right);
  Key(window, Qt::Key_Space);
  // Neither the keys sent to the button nor the Tabs before them may reach the board's handler.
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(clicked, std::vector<std::string>{"question"});
}

TEST_F(BoardKeys, TheRingShowsAroundTheCursorOnceAKeyShowedItAndOnlyWhileTheBoardHasTheFocus) {
  window.show();
  // The cursor is a child of the board, so its absolute position is needed: 20 + 50 by 20 + 40,
  // that is (70, 60).
  const QRectF r(cursor->AbsoluteX(), cursor->AbsoluteY(), cursor->Width(), cursor->Height());
  // The cursor has the focus already, but it is hidden until its handler runs, and a hidden
  // control gets no ring.
  EXPECT_EQ(RingPixels(r), 0) << "a mouse player never sees it";
  Key(window, Qt::Key_Down);
  EXPECT_GT(RingPixels(r), 250) << "a bold ring all the way round";
  Tab(window);
  // The cursor itself stays visible after the key; the ring goes because the focus has moved to
  // question.
  EXPECT_EQ(RingPixels(r), 0);
  BackTab(window);
  EXPECT_GT(RingPixels(r), 250);
}

TEST_F(BoardKeys, ADialogThatClosesGivesTheBoardTheFocusBack) {
  window.show();
  Tab(window);
  ASSERT_EQ(FocusedName(), "question");
  QDialog dialog(&window);
  dialog.setModal(true);
  // The timer fires inside the event loop that exec starts, and closes the dialog from there.
  // Without it exec would not return.
  QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
  dialog.exec();
  // Lets events still queued from the closing be handled before the focus is checked.
  QCoreApplication::processEvents();
  // The focus goes to the board's cursor and not back to question, which had it when the dialog
  // opened.
  EXPECT_EQ(FocusedName(), "cursor");
  Key(window, Qt::Key_Up);
  EXPECT_EQ(keys, std::vector<scene::Key>{scene::Key::Up});
}

}  // namespace
}  // namespace numabe::qt
