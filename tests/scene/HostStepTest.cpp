// What both hosts do with real time and handlers: the clock takes at most one step of 100 ms at a
// time, a failing handler is reported once while the clock keeps up, a click's meaning is the face
// of the control it was meant for, and another scene starts with nothing of the last one marked.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/HostStep.h"

namespace numabe::scene::test {
namespace {

class HostStep : public ::testing::Test {
 protected:
  HostStep() {
    timer.SetInterval(200);
    timer.OnTimer = [this](Timer&) {
      ++ticks;
      if (failing) throw std::runtime_error("壊れた");
    };
    timer.SetEnabled(true);
    guard.SetReport([this](const std::string& what) {
      reportedWhileReporting.push_back(guard.Reporting());
      reports.push_back(what);
    });
  }
  Scene scene{300, 300};
  Timer& timer = scene.MakeTimer("Timer1");
  HandlerGuard guard;
  int ticks = 0;
  bool failing = false;
  std::vector<std::string> reports;
  std::vector<bool> reportedWhileReporting;
};

TEST_F(HostStep, ALongLapseFiresWhatFellDueOnceAndLateInsteadOfInABurst) {
  // A tab left in the background for a minute: the ticks it missed fold into one that comes late,
  // and the one due at the minute's end comes on time; not three hundred.
  StepClock(scene.TheClock(), 60000, guard);
  EXPECT_EQ(scene.TheClock().Now(), 60000);
  EXPECT_EQ(ticks, 2);
  // Short steps pass whole, the timer keeping its phase.
  StepClock(scene.TheClock(), 100, guard);
  EXPECT_EQ(ticks, 2);
  StepClock(scene.TheClock(), 100, guard);
  EXPECT_EQ(ticks, 3);
}

TEST_F(HostStep, AFailingHandlerIsReportedOnceWhileTheClockStandsAndTheStepStillPasses) {
  failing = true;
  StepClock(scene.TheClock(), 250, guard);  // 150 ms skipped, 100 run: the tick at 200 fails
  EXPECT_EQ(scene.TheClock().Now(), 250);
  EXPECT_EQ(reports, std::vector<std::string>{"壊れた"});
  EXPECT_EQ(reportedWhileReporting, std::vector<bool>{true});
  EXPECT_FALSE(guard.Reporting());
  EXPECT_TRUE(guard.Run([] {}));
  EXPECT_FALSE(guard.Run([] { throw 42; }));
  EXPECT_EQ(reports.back(), "不明なエラーが発生しました。");
}

TEST_F(HostStep, AControlsFaceIsItsEnablingAndThePicturesOnIt) {
  Button& button = scene.Make<Button>(scene.Root(), "BtnSeikairei");
  Image& picture = scene.Make<Image>(button, "ImgBtnKaito");
  picture.SetPicture("Data/seikairei.png");
  const std::vector<std::string> asShown = FaceOf(&button);
  EXPECT_EQ(asShown, (std::vector<std::string>{"enabled", "Data/seikairei.png"}));
  picture.SetPicture("Data/stop.png");
  EXPECT_NE(FaceOf(&button), asShown);
  button.SetEnabled(false);
  EXPECT_EQ(FaceOf(&button).front(), "disabled");
  EXPECT_TRUE(FaceOf(nullptr).empty());
}

// Stands for a host's painter: the marks it would show.
struct Marks {
  const Control* hovered = nullptr;
  const Control* pressed = nullptr;
  const Control* focused = nullptr;
  void SetHovered(const Control* c) { hovered = c; }
  void SetPressed(const Control* c) { pressed = c; }
  void SetFocused(const Control* c) { focused = c; }
  bool operator==(const Marks&) const = default;
};
inline void PrintTo(const Marks& m, std::ostream* os) {
  *os << "hovered " << m.hovered << ", pressed " << m.pressed << ", focused " << m.focused;
}

TEST_F(HostStep, AnotherSceneKeepsNothingOfTheLastPressedHoveredOrFocusedAndItsBoardTakesTheKeys) {
  // On the last scene a button went down under the mouse, and Tab had moved the focus onto it.
  Button& old = scene.Make<Button>(scene.Root(), "BtnShutudai");
  KeyboardFocus focus;
  ASSERT_EQ(focus.Move(scene, true), &old);
  const Control* pressed = &old;
  Marks marks{&old, &old, &old};

  // The next scene's board comes after a button in the Tab order, and still has the keyboard first.
  Scene next(300, 300);
  Button& button = next.Make<Button>(next.Root(), "BtnHint");
  Rectangle& board = next.Make<Rectangle>(next.Root(), "BoardCursor");
  board.OnKey = [](Control&, Key) { return true; };
  ResetForScene(&next, pressed, focus, marks);
  EXPECT_EQ(pressed, nullptr);
  EXPECT_EQ(marks, Marks{});
  EXPECT_EQ(focus.Focused(next), &board);

  // A scene without a board: nothing is focused, and Tab starts from its own first control, not from
  // where the focus stood on the last one.
  Scene plain(300, 300);
  Button& first = plain.Make<Button>(plain.Root(), "BtnOk");
  plain.Make<Button>(plain.Root(), "BtnCancel");
  ResetForScene(&plain, pressed, focus, marks);
  EXPECT_EQ(focus.Focused(plain), nullptr);
  EXPECT_EQ(focus.Move(plain, true), &first);

  // None shown: the focus is forgotten with it.
  pressed = &button;
  marks = {&button, &button, &button};
  ResetForScene(nullptr, pressed, focus, marks);
  EXPECT_EQ(pressed, nullptr);
  EXPECT_EQ(marks, Marks{});
  EXPECT_EQ(focus.Focused(plain), nullptr);
}

}  // namespace
}  // namespace numabe::scene::test
