// Controls: tree and z-order, absolute values, picking and clicks, toggles, auto-size, change count.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Scene.h"
#include "text/Utf.h"

namespace numabe::scene::test {
namespace {

// Builds small control trees and checks what the scene reports about them. Picking is tested by
// window points against a fixed layout, toggles by a log of change and click handlers, auto-size
// by measured widths and heights, and redraw needs by whether the change count grows. Fixtures and
// stages are built anew for each test or table row, except where a test says its rows build on
// each other. Clicks enter through ClickAt, which finds the target, runs its handlers and returns
// the control that took the click.
std::string NameOf(const Control* c) { return c ? c->Name() : ""; }

// Children are listed from bottom to top, so the last name is the one that lies in front.
std::vector<std::string> ChildNames(const Control& c) {
  std::vector<std::string> names;
  for (const Control* child : c.Children()) names.push_back(child->Name());
  return names;
}

// A corner of the game window in miniature: two leaves with kana, the snail over them, a disabled
// cover, a hidden title picture, a message bar that ignores the mouse, the button panel with one
// enabled and one disabled button, a disabled level group and a score label.
class HitScene : public ::testing::Test {
 protected:
  // The scene comes first because the references below are made from it in declaration order. That
  // order is also the z-order among siblings, so moving a line changes what the picks find.
  Scene scene{778, 580};
  Rectangle& board = scene.Make<Rectangle>(scene.Root(), "RectLeafs");
  Image& leaf0 = scene.Make<Image>(board, "Leaf0");
  Text& moji0 = scene.Make<Text>(leaf0, "Moji0");
  Image& leaf1 = scene.Make<Image>(board, "Leaf1");
  Text& moji1 = scene.Make<Text>(leaf1, "Moji1");
  Rectangle& snail = scene.Make<Rectangle>(board, "Snail");
  Image& cover = scene.Make<Image>(board, "Cover");
  Image& title = scene.Make<Image>(scene.Root(), "Title");
  Rectangle& msg = scene.Make<Rectangle>(scene.Root(), "Msg");
  Rectangle& panel = scene.Make<Rectangle>(scene.Root(), "Panel");
  Button& btnA = scene.Make<Button>(panel, "BtnA");
  Image& imgA = scene.Make<Image>(btnA, "ImgA");
  Button& btnB = scene.Make<Button>(panel, "BtnB");
  Image& imgB = scene.Make<Image>(btnB, "ImgB");
  GroupBox& group = scene.Make<GroupBox>(scene.Root(), "Group");
  RadioButton& radio = scene.Make<RadioButton>(group, "Radio");
  Text& score = scene.Make<Text>(scene.Root(), "Score", ControlKind::Label);
  std::vector<std::string> clicks;

  HitScene() {
    // Bounds are relative to the parent. The board starts at (10, 101), so Leaf0 covers x from 10
    // up to 72 and y from 101 up to 148 in the window, and the snail x from 60 up to 114 and y
    // from 111 up to 153.
    board.SetBounds(10, 101, 559, 420);
    leaf0.SetBounds(0, 0, 62, 47);
    moji0.SetBounds(15, 0, 31, 47);
    moji0.SetHitTest(false);
    leaf1.SetBounds(62, 0, 62, 47);
    moji1.SetBounds(15, 0, 31, 47);
    moji1.SetHitTest(false);
    snail.SetBounds(50, 10, 54, 42);
    cover.SetBounds(390, 350, 50, 50);
    cover.SetEnabled(false);
    title.SetBounds(-8, 200, 622, 129);
    title.SetVisible(false);
    msg.SetBounds(0, 500, 570, 50);
    msg.SetHitTest(false);
    panel.SetBounds(578, 390, 200, 133);
    panel.SetHitTest(false);
    btnA.SetBounds(0, 0, 100, 64);
    imgA.SetBounds(0, 0, 100, 64);
    btnB.SetBounds(100, 0, 100, 64);
    imgB.SetBounds(0, 0, 100, 64);
    // Only the button is disabled; its picture keeps its own flag and must still be passed over
    // because of its parent.
    btnB.SetEnabled(false);
    group.SetBounds(665, 0, 113, 70);
    group.SetEnabled(false);
    radio.SetBounds(0, 0, 105, 33);
    score.SetBounds(340, 0, 175, 23);
    // Every control made here gets a handler, even those that should not take a click, so a click
    // delivered to the wrong one, or to two, shows up in the log.
    for (Control* c : std::initializer_list<Control*>{&board, &leaf0, &moji0, &leaf1, &moji1, &snail, &cover, &title, &msg,
                                                      &panel, &btnA, &imgA, &btnB, &imgB, &group, &radio, &score})
      c->OnClick = [this](Control& self) { clicks.push_back(self.Name()); };
  }
};

struct PickCase {
  const char* name;
  float x, y;  // window coordinates
  // This can differ from clicked: at (600, 400) the topmost control is the picture, but the click
  // goes up to the button that holds it.
  const char* at;       // what ControlAt finds ("" for nothing)
  const char* clicked;  // what ClickAt delivers the click to ("" for nothing)
};

// Left and top edges belong to a control, right and bottom edges do not. At x = 72 Leaf0 has ended
// and Leaf1 begins; y = 103 keeps that point above the snail, which starts at 111. The board ends
// at 101 + 420 = 521, so y = 510 still reaches it under the bar and y = 521 does not.
const PickCase kPickCases[] = {
    {"a kana that ignores the mouse gives the click to its leaf", 30, 120, "Leaf0", "Leaf0"},
    {"a leaf's right edge belongs to its neighbour", 72, 103, "Leaf1", "Leaf1"},
    {"the snail, made later, lies above the leaves", 100, 120, "Snail", "Snail"},
    {"a hidden picture over the board lets the click through", 300, 250, "RectLeafs", "RectLeafs"},
    {"a disabled control lets the click through to what lies below", 420, 470, "RectLeafs", "RectLeafs"},
    {"a bar that ignores the mouse lets the click through to what lies below", 300, 510, "RectLeafs", "RectLeafs"},
    {"the bar alone takes no click", 300, 521, "", ""},
    {"a click on a button's picture is a click on the button", 600, 400, "ImgA", "BtnA"},
    {"a disabled button and its picture take no click", 700, 400, "", ""},
    {"children of a disabled group take no click", 670, 10, "", ""},
    {"a panel that ignores the mouse takes no click between its buttons", 600, 500, "", ""},
    {"a label ignores the mouse", 350, 10, "", ""},
    {"outside the window", -5, -5, "", ""},
};

TEST_F(HitScene, PicksTheTopmostVisibleEnabledControlThatTakesClicks) {
  for (const PickCase& pc : kPickCases) {
    SCOPED_TRACE(pc.name);
    // The handlers share one log across the rows, so it must be emptied before each pick.
    clicks.clear();
    EXPECT_EQ(NameOf(scene.ControlAt(pc.x, pc.y)), pc.at);
    EXPECT_EQ(NameOf(scene.ClickAt(pc.x, pc.y)), pc.clicked);
    std::vector<std::string> expected;
    // An empty name means that no handler at all may run.
    if (*pc.clicked) expected.push_back(pc.clicked);
    EXPECT_EQ(clicks, expected) << "exactly the control that took the click runs its handler";
  }
}

TEST_F(HitScene, BringToFrontPutsAControlAboveItsSiblingsForClicks) {
  EXPECT_EQ(ChildNames(board), (std::vector<std::string>{"Leaf0", "Leaf1", "Snail", "Cover"}));
  leaf1.BringToFront();
  EXPECT_EQ(ChildNames(board), (std::vector<std::string>{"Leaf0", "Snail", "Cover", "Leaf1"}));
  // The point lies in both Leaf1, which covers x from 72 up to 134, and the snail, so the z-order
  // alone decides. Moji1 is there too but ignores the mouse.
  EXPECT_EQ(scene.ClickAt(100, 120), &leaf1);
  snail.BringToFront();
  EXPECT_EQ(scene.ClickAt(100, 120), &snail);
}

TEST_F(HitScene, EnablingAGroupAgainLetsItsChildrenTakeClicks) {
  group.SetEnabled(true);
  // The radio button's own flag was never cleared; only its group's was, and setting that one flag
  // is enough.
  EXPECT_EQ(scene.ClickAt(670, 10), &radio);
  EXPECT_TRUE(radio.Checked());
  btnB.SetEnabled(true);
  EXPECT_EQ(scene.ClickAt(700, 400), &btnB);
}

TEST_F(HitScene, EnabledChangeIsRaisedOnlyWhenTheValueChangesAndSeesTheNewValue) {
  std::vector<bool> seen;
  // The handler reads the flag from the control, so the new value must be stored before the
  // handler runs.
  btnB.OnEnabledChange = [&](Control& c) { seen.push_back(c.Enabled()); };
  btnB.SetEnabled(false);  // already disabled
  btnB.SetEnabled(true);
  btnB.SetEnabled(true);
  btnB.SetEnabled(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ControlTree, SetParentPutsAControlOnTopOfItsNewParent) {
  Scene scene(778, 580);
  auto& p1 = scene.Make<Rectangle>(scene.Root(), "P1");
  auto& p2 = scene.Make<Rectangle>(scene.Root(), "P2");
  auto& c1 = scene.Make<Rectangle>(p1, "C1");
  scene.Make<Rectangle>(p1, "C2");
  auto& c3 = scene.Make<Rectangle>(p1, "C3");
  scene.Make<Rectangle>(p2, "D1");
  p2.SetPosition(100, 50);
  // The position is kept as an offset when the parent changes: at P2's (100, 50) the offset (3, 4)
  // gives (103, 54), so the control moves in the window.
  c1.SetPosition(3, 4);

  c1.SetParent(&p2);
  EXPECT_EQ(c1.Parent(), &p2);
  EXPECT_EQ(ChildNames(p1), (std::vector<std::string>{"C2", "C3"}));
  EXPECT_EQ(ChildNames(p2), (std::vector<std::string>{"D1", "C1"}));
  EXPECT_FLOAT_EQ(c1.AbsoluteX(), 103);
  EXPECT_FLOAT_EQ(c1.AbsoluteY(), 54);

  // A null parent takes the control out of the tree but does not end its life: it is still asked
  // for its parent afterwards.
  c3.SetParent(nullptr);
  EXPECT_EQ(c3.Parent(), nullptr);
  EXPECT_EQ(ChildNames(p1), (std::vector<std::string>{"C2"}));
}

TEST(ControlTree, SetParentToTheSameParentKeepsTheZOrder) {
  Scene scene(778, 580);
  auto& p = scene.Make<Rectangle>(scene.Root(), "P");
  auto& a = scene.Make<Rectangle>(p, "A");
  scene.Make<Rectangle>(p, "B");
  // Neither the order nor the count may move here, as this call would otherwise put A above B and
  // cause a needless redraw.
  const uint64_t changes = scene.ChangeCount();
  a.SetParent(&p);
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(scene.ChangeCount(), changes);
}

TEST(ControlTree, SetParentThatWouldMakeACycleIsIgnored) {
  Scene scene(778, 580);
  auto& a = scene.Make<Rectangle>(scene.Root(), "A");
  auto& b = scene.Make<Rectangle>(a, "B");
  auto& c = scene.Make<Rectangle>(b, "C");
  a.SetPosition(1, 2);
  // The three candidates are the control itself, its child and its grandchild, so a check of the
  // direct parent alone would not do. All run on one tree, because a refused call must leave
  // nothing changed for the next.
  for (Control* bad : {&a, &b, &c}) {
    SCOPED_TRACE(bad->Name());
    a.SetParent(bad);
    EXPECT_EQ(a.Parent(), &scene.Root());
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(c.Parent(), &b);
    EXPECT_FLOAT_EQ(c.AbsoluteX(), 1);
  }
}

TEST(ControlTree, AbsoluteValuesCombineEveryAncestor) {
  Scene scene(778, 580);
  auto& a = scene.Make<Rectangle>(scene.Root(), "A");
  auto& b = scene.Make<Rectangle>(a, "B");
  auto& c = scene.Make<Rectangle>(b, "C");
  a.SetPosition(10, 20);
  b.SetPosition(5, -6);
  c.SetPosition(1.5f, 2);
  a.SetOpacity(0.5f);
  b.SetOpacity(0.5f);
  c.SetOpacity(0.8f);
  // Positions add up and opacities multiply: 10 + 5 + 1.5 = 16.5, 20 - 6 + 2 = 16, and 0.5 * 0.5 *
  // 0.8 = 0.2.
  EXPECT_FLOAT_EQ(c.AbsoluteX(), 16.5f);
  EXPECT_FLOAT_EQ(c.AbsoluteY(), 16);
  EXPECT_FLOAT_EQ(c.AbsoluteOpacity(), 0.2f);

  const std::vector<Control*> chain = {&a, &b, &c};
  for (size_t off = 0; off < chain.size(); ++off) {
    SCOPED_TRACE("hidden and disabled: " + chain[off]->Name());
    chain[off]->SetVisible(false);
    chain[off]->SetEnabled(false);
    for (size_t i = 0; i < chain.size(); ++i) {
      // Only controls above the one switched off keep their absolute state. With B off, A stays
      // visible and enabled, while B and C do not, though C's own flags are still set.
      EXPECT_EQ(chain[i]->AbsoluteVisible(), i < off) << chain[i]->Name();
      EXPECT_EQ(chain[i]->AbsoluteEnabled(), i < off) << chain[i]->Name();
      EXPECT_EQ(chain[i]->Visible(), i != off) << "a control's own flag stays as set";
      EXPECT_EQ(chain[i]->Enabled(), i != off);
    }
    // The chain is shared by the rounds, so both flags go back on before the next control is
    // tried.
    chain[off]->SetVisible(true);
    chain[off]->SetEnabled(true);
  }
}

// A check box and a level group of two radio buttons plus one of another group, all logging
// their changes as "name=0/1" and their clicks as "name click".
class ToggleScene : public ::testing::Test {
 protected:
  Scene scene{778, 580};
  CheckBox& box = scene.Make<CheckBox>(scene.Root(), "Box");
  GroupBox& group = scene.Make<GroupBox>(scene.Root(), "Group");
  RadioButton& easy = scene.Make<RadioButton>(group, "Easy");
  RadioButton& hard = scene.Make<RadioButton>(group, "Hard");
  RadioButton& other = scene.Make<RadioButton>(group, "Other");
  std::vector<std::string> log;

  ToggleScene() {
    box.SetBounds(0, 0, 100, 30);
    group.SetBounds(665, 0, 113, 120);
    easy.SetBounds(0, 0, 105, 33);
    hard.SetBounds(0, 32, 105, 33);
    other.SetBounds(0, 70, 105, 33);
    // The name must be set before the checks below: while all three share a group, checking Other
    // would uncheck Easy.
    other.GroupName = "other";
    box.SetChecked(true);
    easy.SetChecked(true);
    other.SetChecked(true);
    // The handlers are attached after the starting states are set, so the log is empty when a test
    // begins.
    for (Toggle* t : std::initializer_list<Toggle*>{&box, &easy, &hard, &other}) {
      t->OnChange = [this](Toggle& self) { log.push_back(self.Name() + (self.Checked() ? "=1" : "=0")); };
      t->OnClick = [this](Control& self) { log.push_back(self.Name() + " click"); };
    }
  }
  // Returns the entries since the last call and leaves the log empty, so each expectation covers
  // one action only.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(ToggleScene, CheckBoxClickTogglesAndRaisesOnChangeBeforeOnClick) {
  EXPECT_EQ(scene.ClickAt(10, 10), &box);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(Take(), (Log{"Box=0", "Box click"}));
  scene.ClickAt(10, 10);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(Take(), (Log{"Box=1", "Box click"}));

  box.SetEnabled(false);
  EXPECT_EQ(scene.ClickAt(10, 10), nullptr);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(Take(), Log{});
}

TEST_F(ToggleScene, RadioClickChecksItAndUnchecksItsGroupSiblingRaisingOnChangeOnBoth) {
  // The group starts at (665, 0) and Hard at y = 32 inside it, so y = 40 hits Hard and y = 10 hits
  // Easy.
  EXPECT_EQ(scene.ClickAt(670, 40), &hard);
  EXPECT_TRUE(hard.Checked());
  EXPECT_FALSE(easy.Checked());
  EXPECT_TRUE(other.Checked()) << "another group is left alone";
  EXPECT_EQ(Take(), (Log{"Easy=0", "Hard=1", "Hard click"}));

  scene.ClickAt(670, 40);
  EXPECT_TRUE(hard.Checked());
  // A checked radio button does not toggle off as a check box does, yet its click is still
  // delivered.
  EXPECT_EQ(Take(), (Log{"Hard click"})) << "clicking the checked one changes nothing";
}

// Each level handler logs its own state and what it sees of its partner, as the level switch
// reads only the easy button.
class LevelPair : public ToggleScene {
 protected:
  // Runs after the base constructor and replaces just the two change handlers; the click handlers
  // stay, which is why the logs still end with a click entry.
  LevelPair() {
    auto see = [this](RadioButton& partner) {
      return [this, &partner](Toggle& self) {
        log.push_back(self.Name() + (self.Checked() ? "=1" : "=0") + " sees " + partner.Name() +
                      (partner.Checked() ? "=1" : "=0"));
      };
    };
    easy.OnChange = see(hard);
    hard.OnChange = see(easy);
  }
};

TEST_F(LevelPair, ClickedRadioIsCheckedBeforeItsPartnerIsUncheckedAndBeforeEitherHandlerRuns) {
  scene.ClickAt(670, 40);
  // Both flags already hold their new values when the first handler runs. The one that lost its
  // check reports first, yet it sees its partner checked.
  EXPECT_EQ(Take(), (Log{"Easy=0 sees Hard=1", "Hard=1 sees Easy=0", "Hard click"}));
  scene.ClickAt(670, 10);
  EXPECT_EQ(Take(), (Log{"Hard=0 sees Easy=1", "Easy=1 sees Hard=0", "Easy click"}));
  hard.SetChecked(true);
  EXPECT_EQ(Take(), (Log{"Easy=0 sees Hard=1", "Hard=1 sees Easy=0"})) << "the program's check keeps the same order";
}

TEST_F(LevelPair, HandlerThatChecksItsButtonBackLeavesNoStaleChangeBehind) {
  // A level switch that is refused puts the easy button back from inside its own handler.
  easy.OnChange = [this](Toggle& self) {
    log.push_back(std::string("Easy=") + (self.Checked() ? "1" : "0"));
    // Checking Easy raises a nested round of changes that calls this handler again, now with Easy
    // checked, so the condition ends the recursion.
    if (!self.Checked()) easy.SetChecked(true);
  };
  scene.ClickAt(670, 40);
  EXPECT_TRUE(easy.Checked());
  EXPECT_FALSE(hard.Checked());
  // The nested round unchecks Hard and reports both buttons before the outer one goes on. By then
  // Hard is unchecked again, so its pending report is dropped; the click itself is still
  // delivered.
  EXPECT_EQ(Take(), (Log{"Easy=0", "Hard=0 sees Easy=1", "Easy=1", "Hard click"}))
      << "the hard button, unchecked again, does not report a check it no longer has";
}

TEST_F(ToggleScene, SettingCheckedByProgramRaisesOnChangeOnlyWhenItChanges) {
  struct Case {
    const char* name;
    Toggle* toggle;
    bool value;
    Log changes;
  };
  // The rows build on each other and must keep their order: checking Hard unchecks Easy, and the
  // last row then unchecks Hard, which leaves the group with nothing checked.
  const Case cases[] = {
      {"check box to the same state", &box, true, {}},
      {"check box to the other state", &box, false, {"Box=0"}},
      {"checked radio to checked", &easy, true, {}},
      {"unchecked radio to unchecked", &hard, false, {}},
      {"checking a radio unchecks its sibling first", &hard, true, {"Easy=0", "Hard=1"}},
      {"unchecking a radio leaves its siblings unchecked", &hard, false, {"Hard=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.toggle->SetChecked(c.value);
    EXPECT_EQ(c.toggle->Checked(), c.value);
    EXPECT_EQ(Take(), c.changes);
  }
  EXPECT_FALSE(easy.Checked());
  EXPECT_FALSE(hard.Checked());
  EXPECT_TRUE(other.Checked());
}

// Width 7 per character plus the font size; height twice the font size.
class FakeMetrics : public ITextMetrics {
 public:
  TextSize Measure(const std::u16string& text, float fontSize) override {
    // CharCount takes a surrogate pair as one character: two kana and one pair at size 10 give 7 *
    // 3 + 10 = 31 wide and 20 high.
    return {7.0f * CharCount(text) + fontSize, 2 * fontSize};
  }
};

struct AutoSizeCase {
  const char* name;
  bool fakeMetrics;
  std::u16string text;
  float fontSize;
  float width, height;
};

const AutoSizeCase kAutoSizeCases[] = {
    {"Japanese glyphs are square", false, u"あいう", 18, 54, 24.3f},
    {"Latin glyphs are about half as wide", false, u"ab", 10, 11, 13.5f},
    {"a score text mixes both", false, u"得点:000000", 18, 105.3f, 24.3f},
    {"a character beyond the basic plane is one glyph", false, u"\U00020BB7", 20, 20, 27},
    {"empty text has no width but a line's height", false, u"", 18, 0, 24.3f},
    {"given metrics decide", true, u"あい\U00020BB7", 10, 31, 20},
};

TEST(TextAutoSize, SizesTheTextToWhatTheMetricsMeasure) {
  for (const AutoSizeCase& ac : kAutoSizeCases) {
    SCOPED_TRACE(ac.name);
    Scene scene(778, 580);
    FakeMetrics fake;
    if (ac.fakeMetrics) scene.SetTextMetrics(&fake);
    auto& text = scene.Make<Text>(scene.Root(), "Text");
    // A starting size that none of the rows expects, so a text that was never measured fails the
    // test.
    text.SetSize(104, 27);
    text.SetFontSize(ac.fontSize);
    text.SetAutoSize(true);
    text.SetText(ac.text);
    // The widths are sums of fractions in float, so they are compared with a small tolerance.
    EXPECT_NEAR(text.Width(), ac.width, 1e-3);
    EXPECT_NEAR(text.Height(), ac.height, 1e-3);
  }
}

TEST(TextAutoSize, FollowsLaterChangesOnlyWhileOn) {
  Scene scene(778, 580);
  auto& text = scene.Make<Text>(scene.Root(), "TextKaito");
  text.SetSize(104, 27);
  text.SetFontSize(18);
  text.SetText(u"あいう");
  EXPECT_FLOAT_EQ(text.Width(), 104) << "a text that does not size itself keeps its size";

  text.SetAutoSize(true);
  // Switching auto-size on measures at once, without waiting for a new text: three glyphs at 18
  // give 54.
  EXPECT_FLOAT_EQ(text.Width(), 54);
  text.SetFontSize(20);
  EXPECT_FLOAT_EQ(text.Width(), 60);
  EXPECT_FLOAT_EQ(text.Height(), 27);
  text.SetText(u"あ");
  EXPECT_FLOAT_EQ(text.Width(), 20);

  // Switching it off keeps the last measured size and does not bring back the 104 set earlier;
  // four glyphs would otherwise need 80.
  text.SetAutoSize(false);
  text.SetText(u"あいうえ");
  EXPECT_FLOAT_EQ(text.Width(), 20);
}

// A text, a check box and a rectangle moved by a one-second flight from 0 to 100 that is running.
struct ChangeStage {
  Scene scene{778, 580};
  Text& text = scene.Make<Text>(scene.Root(), "Text");
  Rectangle& mover = scene.Make<Rectangle>(scene.Root(), "Mover");
  CheckBox& box = scene.Make<CheckBox>(scene.Root(), "Box");
  FloatAnimation& flight = scene.MakeAnimation<FloatAnimation>(mover, "Flight", FloatProperty::X);

  // These values are the baseline for the rows that set the same thing again, so a change here
  // must be made in those rows too. The text is made first and the box last, which makes them the
  // lowest and the topmost control.
  ChangeStage() {
    text.SetText(u"あ");
    text.SetColor(0xFFFFF8DC);
    flight.StopValue = 100;
    flight.Duration = 1.0f;
    flight.Start();
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(ChangeStage&)> prepare;  // may be empty; not counted
  std::function<void(ChangeStage&)> act;
  // Says only whether the count rises; by how much is left open, since one action may count
  // several changes.
  bool grows;
};

const ChangeCase kChangeCases[] = {
    {"moving a control", {}, [](ChangeStage& s) { s.text.SetX(5); }, true},
    {"setting the same position", {}, [](ChangeStage& s) { s.text.SetPosition(0, 0); }, false},
    {"hiding a control", {}, [](ChangeStage& s) { s.text.SetVisible(false); }, true},
    {"showing a visible control", {}, [](ChangeStage& s) { s.text.SetVisible(true); }, false},
    {"a new text", {}, [](ChangeStage& s) { s.text.SetText(u"い"); }, true},
    {"the same text", {}, [](ChangeStage& s) { s.text.SetText(u"あ"); }, false},
    {"the same text on a text that sizes itself",
     [](ChangeStage& s) { s.text.SetAutoSize(true); }, [](ChangeStage& s) { s.text.SetText(u"あ"); }, false},
    {"a new colour", {}, [](ChangeStage& s) { s.text.SetColor(0xFF00FFFF); }, true},
    {"the same colour", {}, [](ChangeStage& s) { s.text.SetColor(0xFFFFF8DC); }, false},
    {"an opacity above one, clamped to the one it has", {}, [](ChangeStage& s) { s.text.SetOpacity(2); }, false},
    {"bringing a lower control to the front", {}, [](ChangeStage& s) { s.text.BringToFront(); }, true},
    {"bringing the topmost control to the front", {}, [](ChangeStage& s) { s.box.BringToFront(); }, false},
    {"a new check state", {}, [](ChangeStage& s) { s.box.SetChecked(true); }, true},
    {"the same check state", {}, [](ChangeStage& s) { s.box.SetChecked(false); }, false},
    {"a frame while an animation moves a control", {}, [](ChangeStage& s) { s.scene.TheClock().Advance(16); }, true},
    {"a frame with nothing running", [](ChangeStage& s) { s.flight.Stop(); },
     [](ChangeStage& s) { s.scene.TheClock().Advance(16); }, false},
    {"a frame while an animation waits out its delay",
     [](ChangeStage& s) {
       s.flight.Delay = 1.0f;
       // Starting again puts the flight into its one-second delay, so after 16 ms it is running
       // but has not moved anything.
       s.flight.Start();
     },
     [](ChangeStage& s) { s.scene.TheClock().Advance(16); }, false},
};

TEST(ChangeCount, GrowsOnAVisibleChangeAndNotOnANoOp) {
  for (const ChangeCase& cc : kChangeCases) {
    SCOPED_TRACE(cc.name);
    ChangeStage stage;
    // Calling an empty std::function throws, so rows without a preparation are skipped here.
    if (cc.prepare) cc.prepare(stage);
    // Read after the preparation, so that building the stage and preparing it do not count towards
    // the act.
    const uint64_t before = stage.scene.ChangeCount();
    cc.act(stage);
    EXPECT_EQ(stage.scene.ChangeCount() > before, cc.grows);
  }
}

}  // namespace
}  // namespace numabe::scene::test
