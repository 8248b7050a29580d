// The game on the Qt host played with real key events alone: from the title, Tab to the question
// button, Space, back to the board, the arrows and Space on every kana, to the judgement.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "host/Probe.h"
#include "QtTestSupport.h"
#include "host/TestHost.h"
#include "qt/GameSetup.h"

namespace numabe::qt {
namespace {

using testhost::Game;
using testhost::Looks;
using testhost::Rules;

void Key(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(&w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QCoreApplication::sendEvent(&w, &release);
}

class KeyboardGame : public ::testing::Test {
 protected:
  KeyboardGame() : folders(docs.path().toStdString()), game(&folders, &speech) {
    game.Window().SetErrorReport([this](const std::string& what) { errors.push_back(what); });
  }

  TForm1& F() { return game.Form(); }
  GameWindow& W() { return game.Window(); }
  // The snail takes a move: no walk, no kana flying.
  bool Ready() {
    return Game(F()).Mushi.Ido && !Rules(F()).MushiAutoMove && Rules(F()).FlyingLeaf < 0 && !Game(F()).SeikaiReiHyoji;
  }
  // Runs the window's event loop while the game's clock is moved on by whole timer ticks, until
  // done: the wait depends on the game's state, never on how fast the machine is.
  bool RunUntil(const std::function<bool()>& done, int ticks = 3000) {
    for (int i = 0; i < ticks && !done(); ++i) {
      game.TheScene().TheClock().Advance(200);
      QCoreApplication::processEvents();
    }
    return done();
  }
  // Tab (or Shift+Tab) until the given control has the focus; false after a whole round.
  bool TabTo(const scene::Control* c, bool back = false) {
    for (int i = 0; i < 40 && W().FocusedControl() != c; ++i) Key(W(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return W().FocusedControl() == c;
  }
  // The next kana of the order that spells every proverb: the last slot first, each from its first
  // kana on the board on.
  std::optional<TCellPos> NextInOrder() {
    std::optional<TCellPos> best;
    const TForm1& f = F();
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c) {
        const TMap& m = Game(f).Map[r][c];
        if (m.Moji.empty()) continue;
        if (!best) {
          best = TCellPos{r, c};
          continue;
        }
        const TMap& b = Game(f).Map[best->Tate][best->Yoko];
        if (m.OldMondaiNo > b.OldMondaiNo || (m.OldMondaiNo == b.OldMondaiNo && m.OldMojiNo < b.OldMojiNo)) best = TCellPos{r, c};
      }
    return best;
  }

  QTemporaryDir docs;
  testing::BuildFolders folders;
  testhost::RecordingSpeech speech;
  GameSetup game;
  std::vector<std::string> errors;
};

TEST_F(KeyboardGame, AQuestionIsSolvedFromTheTitleToItsJudgementWithTheKeysAlone) {
  ASSERT_TRUE(game.Start());
  W().show();
  TForm1& f = F();
  EXPECT_EQ(W().FocusedControl(), Looks(f).Cursor().View()) << "the board has the keyboard when the window opens";
  ASSERT_TRUE(RunUntil([&] { return !Looks(f).Title(); })) << "the title demonstration did not end";

  ASSERT_TRUE(TabTo(&Looks(f).View<scene::Button>("BtnShutudai")));
  Key(W(), Qt::Key_Space);
  ASSERT_EQ(Looks(f).MondaiSerial(), 2) << "the question button took the key";
  ASSERT_TRUE(TabTo(Looks(f).Cursor().View(), true)) << "Shift+Tab goes back to the board";
  ASSERT_TRUE(TabTo(Looks(f).Cursor().View())) << "and Tab comes round to it again";

  const int32_t kana = Game(f).LeafMojiCount;
  for (int eaten = 0; eaten < kana; ++eaten) {
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    const TCellPos next = *NextInOrder();
    if (!Looks(f).Cursor().View()->Visible()) Key(W(), Qt::Key_Right);  // the first arrow shows the cursor
    for (int guard = 0; guard < 20 && (Looks(f).Cursor().Row() != next.Tate || Looks(f).Cursor().Col() != next.Yoko);
         ++guard) {
      Key(W(), Looks(f).Cursor().Row() < next.Tate   ? Qt::Key_Down
               : Looks(f).Cursor().Row() > next.Tate ? Qt::Key_Up
               : Looks(f).Cursor().Col() < next.Yoko ? Qt::Key_Right
                                            : Qt::Key_Left);
    }
    ASSERT_EQ(Looks(f).Cursor().Row(), next.Tate);
    ASSERT_EQ(Looks(f).Cursor().Col(), next.Yoko);
    Key(W(), eaten % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
    ASSERT_TRUE(Rules(f).MushiAutoMove) << "kana " << eaten << " was not taken";
    // While the snail walks, a key does nothing.
    Key(W(), Qt::Key_Space);
    Key(W(), Qt::Key_Left);
    EXPECT_EQ(Looks(f).Cursor().Col(), next.Yoko);
  }
  ASSERT_TRUE(RunUntil([&] { return Game(f).SeikaiCount + Game(f).FuseikaiCount > 0; }))
      << "the question was not judged";
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);
  EXPECT_FALSE(speech.spoken.empty()) << "the completed proverbs were spoken";
  EXPECT_TRUE(errors.empty());
  W().close();
}

TEST_F(KeyboardGame, EnterOnTheWrittenFormInTheTabRingSpeaksTheProverbAgain) {
  ASSERT_TRUE(game.Start());
  W().show();
  TForm1& f = F();
  ASSERT_TRUE(RunUntil([&] { return !Looks(f).Title(); })) << "the title demonstration did not end";
  ASSERT_TRUE(TabTo(&Looks(f).View<scene::Button>("BtnShutudai")));
  Key(W(), Qt::Key_Space);
  // The written form is not in the ring until it is shown.
  EXPECT_FALSE(TabTo(&Looks(f).View<scene::Button>("BtnKikinaoshi")));
  const std::size_t afterTitle = speech.spoken.size();  // the game's name
  while (speech.spoken.size() == afterTitle && Game(f).LeafMojiCount > 0) {
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    const TCellPos next = *NextInOrder();
    game.TheScene().ClickAt(Looks(f).LeafControl(LeafIndex(next.Tate, next.Yoko)).AbsoluteX() + 10,
                            Looks(f).LeafControl(LeafIndex(next.Tate, next.Yoko)).AbsoluteY() + 10);
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  }
  ASSERT_GT(speech.spoken.size(), afterTitle) << "no proverb was completed";
  const std::size_t spoken = speech.spoken.size();
  const int32_t score = Game(f).Score, solved = Game(f).SeikaiCount;

  ASSERT_TRUE(TabTo(&Looks(f).View<scene::Button>("BtnKikinaoshi"))) << "the written form takes the keyboard's ring";
  Key(W(), Qt::Key_Return);
  ASSERT_EQ(speech.spoken.size(), spoken + 1);
  EXPECT_EQ(speech.spoken.back(), speech.spoken[spoken - 1]);
  EXPECT_EQ(Game(f).Score, score);
  EXPECT_EQ(Game(f).SeikaiCount, solved);
  EXPECT_TRUE(errors.empty());
  W().close();
}

}  // namespace
}  // namespace numabe::qt
