// Layout of the leaf grid for each board size, the reset of the kana views, the colour rule and
// the answer field's room.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/GameFixture.h"
#include "host/Probe.h"

namespace numabe {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;

TEST(LayoutLeafs, ThreeByThreeShowsOnlyTheTopLeftLeaves) {
  GameHost host;
  TForm1& f = host.Create();
  testhost::ChangeState(f, [](TGameState& s) {
    s.NN = 3;
    s.LeafCount = 9;
    ResizeBoard(s.Map, 3);
  });
  Probe(f).LayoutLeafs();
  for (int k = 0; k < kLeafViews; ++k) {
    const bool onBoard = (k / 9) < 3 && (k % 9) < 3;
    EXPECT_EQ(Looks(f).Leaf(k).shown, onBoard) << k;
  }
  EXPECT_NEAR(Looks(f).Leaf(20).width, 186.33f, 0.01f);
  EXPECT_FLOAT_EQ(Looks(f).Leaf(20).height, 140);
  EXPECT_NEAR(Looks(f).Leaf(20).x, 372.67f, 0.01f);
  EXPECT_FLOAT_EQ(Looks(f).Leaf(20).y, 280);
  EXPECT_FLOAT_EQ(Game(f).Map[2][2].X, Looks(f).Leaf(20).x);
  EXPECT_FLOAT_EQ(Game(f).Map[2][2].Y, 280);
  // Text bounds: a quarter in from the left, half the leaf wide, the leaf's full height.
  EXPECT_FLOAT_EQ(Looks(f).Leaf(20).kanaX, 0.25f * Looks(f).Leaf(20).width);
  EXPECT_FLOAT_EQ(Looks(f).KanaControl(20).Width(), 0.5f * Looks(f).Leaf(20).width);
  EXPECT_FLOAT_EQ(Looks(f).KanaControl(20).Height(), 140);
  EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_L").Width(), Looks(f).Leaf(0).width);
  EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_R").Height(), 140);
}

TEST(LayoutLeafs, NineByNineTilesTheWholeBoardArea) {
  GameHost host;
  TForm1& f = host.Create();
  testhost::ChangeState(f, [](TGameState& s) {
    s.NN = 9;
    s.LeafCount = 81;
    ResizeBoard(s.Map, 9);
  });
  Probe(f).LayoutLeafs();
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const scene::Image* leaf = &Looks(f).LeafControl(LeafIndex(r, c));
      EXPECT_TRUE(leaf->Visible());
      if (c < 8) {
        EXPECT_NEAR(leaf->X() + leaf->Width(), Looks(f).Leaf(LeafIndex(r, c) + 1).x, 1e-3);
      }
      if (r < 8) {
        EXPECT_NEAR(leaf->Y() + leaf->Height(), Looks(f).Leaf(LeafIndex(r + 1, c)).y, 1e-3);
      }
    }
  }
  EXPECT_FLOAT_EQ(Looks(f).Leaf(0).x, 0);
  EXPECT_NEAR(Looks(f).Leaf(80).x + Looks(f).Leaf(80).width, 559, 1e-3);
  EXPECT_NEAR(Looks(f).Leaf(80).y + Looks(f).Leaf(80).height, 420, 1e-3);
  EXPECT_NEAR(Looks(f).Leaf(80).width, 62.11f, 0.01f);
  EXPECT_NEAR(Looks(f).Leaf(80).height, 46.67f, 0.01f);
}

TEST(LayoutLeafs, RefusesASideOutsideTheGridOrLargerThanTheBoardAndTouchesNoView) {
  GameHost host;
  TForm1& f = host.Create();
  std::vector<float> widths;
  for (int k = 0; k < kLeafViews; ++k) widths.push_back(Looks(f).Leaf(k).width);
  const float snailWidth = Looks(f).View("RectTokagesan_L").Width();
  struct Case {
    int nn;
    int mapSide;
  };
  for (const Case& c : {Case{10, 10}, Case{12, 12}, Case{2, 2}, Case{0, 0}, Case{9, 3}}) {
    SCOPED_TRACE(c.nn);
    // Not installed: the window refuses such a state, and the layout's own refusal is what is
    // checked here.
    testhost::Probe(f).Change<TGameState>([&c](TGameState& s) {
      s.NN = c.nn;
      s.Map.clear();
      ResizeBoard(s.Map, c.mapSide);
    });
    EXPECT_ANY_THROW(Probe(f).LayoutLeafs());
    for (int k = 0; k < kLeafViews; ++k) EXPECT_FLOAT_EQ(Looks(f).Leaf(k).width, widths[k]);
    EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_L").Width(), snailWidth);
  }
}

TEST(InstallState, RefusesAStateNoBoardCanShowAndChangesNothing) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  const TGameState before = Game(f);
  const float leafWidth = Looks(f).Leaf(0).width;
  const std::u16string answer = Looks(f).Answer();
  struct Case {
    const char* name;
    void (*spoil)(TGameState&);
  };
  const Case cases[] = {
      {"side 10", [](TGameState& s) { s.NN = 10; }},
      {"side 2", [](TGameState& s) { s.NN = 2; }},
      {"fewer rows than the side", [](TGameState& s) { s.Map.pop_back(); }},
      {"a row shorter than the side", [](TGameState& s) { s.Map.back().pop_back(); }},
      {"the snail below the board", [](TGameState& s) { s.Mushi.Tate = s.NN; }},
      {"the snail left of the board", [](TGameState& s) { s.Mushi.Yoko = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGameState spoilt = before;
    spoilt.KaitoranHyojiBun = u"ぬ";
    c.spoil(spoilt);
    EXPECT_THROW(Probe(f).InstallState(spoilt), std::invalid_argument);
    EXPECT_TRUE(static_cast<const TRecordFields&>(Game(f)) == before);
    EXPECT_EQ(Game(f).KaitoranHyojiBun, before.KaitoranHyojiBun);
    EXPECT_EQ(Looks(f).Answer(), answer);
    EXPECT_FLOAT_EQ(Looks(f).Leaf(0).width, leafWidth);
    EXPECT_TRUE(host.Ready());
  }
}

TEST(KanaColourRule, SmallKanaAreAquaAndFlashBackToAqua) {
  struct Case {
    std::u16string kana;
    scene::Argb color;
  };
  const Case cases[] = {{u"ゃ", colors::Aqua}, {u"ゅ", colors::Aqua}, {u"ょ", colors::Aqua}, {u"っ", colors::Aqua},
                        {u"や", colors::Cornsilk}, {u"つ", colors::Cornsilk}, {u"あ", colors::Cornsilk}};
  GameHost host;
  TForm1& f = host.Create();
  for (const Case& c : cases) {
    Probe(f).ShowKanaOnLeaf(4, c.kana);
    EXPECT_EQ(Looks(f).Leaf(4).kanaColor, c.color);
    // The flash runs from orange red back to the kana's resting colour, and stopping leaves that colour.
    Probe(f).Writable(Looks(f).Flash(4)).Start();
    EXPECT_EQ(Looks(f).Leaf(4).kanaColor, colors::OrangeRed);
    host.Advance(500);
    EXPECT_NE(Looks(f).Leaf(4).kanaColor, c.color);
    Probe(f).Writable(Looks(f).Flash(4)).Stop();
    EXPECT_EQ(Looks(f).Leaf(4).kanaColor, c.color);
  }
}

TEST(KanaFlight, KanaOfLeafZeroIsDrawnOverEveryLeafAndBothSnailsUntilItLands) {
  GameHost host;
  TForm1& f = host.Create();
  Probe(f).Writable(Looks(f).Timer1()).SetEnabled(false);  // the title demonstration waits, so only this kana flies
  Probe(f).Writable(Looks(f).FlightX(0)).StopValue = 300;
  Probe(f).Writable(Looks(f).FlightY(0)).StopValue = -100;
  Probe(f).Writable(Looks(f).FlightY(0)).OnFinish = [&](scene::Animation&) {
    EXPECT_FALSE(Looks(f).KanaControl(0).Lifted());
  };
  Probe(f).Writable(Looks(f).FlightX(0)).Start();
  Probe(f).Writable(Looks(f).FlightY(0)).Start();
  host.Advance(250);
  // Where each control comes in the draw order now; a control not drawn comes after all.
  auto at = [&](const scene::Control* c) {
    const auto order = host.scene.DrawOrder();
    return std::find(order.begin(), order.end(), c) - order.begin();
  };
  ASSERT_EQ(at(&Looks(f).KanaControl(0)) + 1, static_cast<long>(host.scene.DrawOrder().size())) << "drawn last";
  Probe(f).Use<scene::Rectangle>("RectTokagesan_R").SetVisible(true);
  for (int k = 1; k < kLeafViews; ++k) {
    if (Looks(f).LeafControl(k).AbsoluteVisible()) {
      EXPECT_GT(at(&Looks(f).KanaControl(0)), at(&Looks(f).LeafControl(k))) << k;
    }
  }
  EXPECT_GT(at(&Looks(f).KanaControl(0)), at(&Looks(f).View<scene::Rectangle>("RectTokagesan_L")));
  EXPECT_GT(at(&Looks(f).KanaControl(0)), at(&Looks(f).View<scene::Rectangle>("RectTokagesan_R")));
  host.Advance(250);
  EXPECT_FALSE(Looks(f).KanaControl(0).Lifted());
  EXPECT_LT(at(&Looks(f).KanaControl(0)), at(&Looks(f).LeafControl(1)));
}

TEST(ResetMojiViews, BringsEveryTextHomeAndClearsTheQuestionState) {
  GameHost host;
  TForm1& f = host.Create();
  // Disturb what a played question leaves behind: its state, then the window's own.
  testhost::ChangeState(f, [](TGameState& s) {
    s.Map[0][1].HintHyoji = true;
    s.HintHyojichu = s.YarinaoshiEnabled = s.Clear = s.SeikaiReiHyoji = s.BunSeikai = true;
    s.YarinaoshiCount = 2;
    s.SeikaiBunCount = 1;
  });
  Probe(f).Writable(Looks(f).KanaControl(1)).SetPosition(300, -90);
  Probe(f).Writable(Looks(f).KanaControl(1)).SetVisible(false);
  Probe(f).ShowKanaOnLeaf(1, u"ゃ");
  Probe(f).Writable(Looks(f).Flash(1)).Start();
  testhost::Probe(f).Change<TPlayback>([](TPlayback& p) { p.SeikaiIdo = true; });
  testhost::Probe(f).Change<TWalk>([](TWalk& w) { w.MushiAutoMove = true; });
  Probe(f).ShowSeikai(1);
  ASSERT_TRUE(Looks(f).Shown().seikai);
  Probe(f).Use<scene::Button>("BtnUndo").SetEnabled(true);

  Probe(f).ResetMojiViews();

  EXPECT_FLOAT_EQ(Looks(f).Leaf(1).kanaX, 0.25f * Looks(f).Leaf(1).width);
  EXPECT_FLOAT_EQ(Looks(f).Leaf(1).kanaY, 0);
  EXPECT_TRUE(Looks(f).Leaf(1).kanaShown);
  EXPECT_FALSE(Looks(f).Leaf(1).blinking);
  EXPECT_EQ(Looks(f).Leaf(1).kanaColor, colors::Cornsilk);
  EXPECT_EQ(Looks(f).Leaf(1).kana, u"ゃ");  // contents are left for the next question to replace
  for (const auto& row : Game(f).Map)
    for (const TMap& cell : row) {
      EXPECT_TRUE(cell.Moji.empty());
      EXPECT_FALSE(cell.HintHyoji);
    }
  EXPECT_FALSE(Game(f).HintHyojichu || Game(f).YarinaoshiEnabled || Game(f).Clear || Rules(f).SeikaiIdo ||
               Game(f).SeikaiReiHyoji || Rules(f).MushiAutoMove || Game(f).BunSeikai);
  EXPECT_EQ(Game(f).YarinaoshiCount, 0);
  EXPECT_EQ(Game(f).SeikaiBunCount, 0);
  EXPECT_EQ(Looks(f).SeikaiBun(), u"");
  EXPECT_EQ(Looks(f).ShownSeikai(), u"");
  EXPECT_FALSE(Looks(f).Shown().seikai);
  EXPECT_FALSE(Looks(f).Enabled().undo);
  EXPECT_EQ(Rules(f).SeikaiIkisakiTate, -1);
  EXPECT_EQ(Rules(f).SeikaiIkisakiYoko, -1);
}

TEST(ResetMojiViews, WithoutABoardLeavesTheMapAloneButResetsViewsAndFields) {
  GameHost host;
  TForm1& f = host.Create();
  // Not installed: a board of side 0, as before the first question of a run, is one the window
  // refuses to install.
  testhost::Probe(f).Change<TGameState>([](TGameState& s) {
    s.NN = 0;
    s.Map[0][0].Moji = u"あ";
    s.Map[0][0].HintHyoji = true;
    s.Clear = true;
  });
  Probe(f).Writable(Looks(f).KanaControl(40)).SetVisible(false);
  Probe(f).ResetMojiViews();
  EXPECT_EQ(Game(f).Map[0][0].Moji, u"あ");
  EXPECT_TRUE(Game(f).Map[0][0].HintHyoji);
  EXPECT_FALSE(Game(f).Clear);
  EXPECT_TRUE(Looks(f).Leaf(40).kanaShown);
}

// The answer field grows to the right as kana land, up to the score panel: a longer answer (a
// long proverb of the player's own) is written smaller, so it never runs under the labels and the
// level box, and the kana flying to its end land inside that room.
TEST(AnswerField, ALongAnswerIsWrittenSmallerAndItsKanaLandInsideItsRoom) {
  const std::u16string kana = u"わらうかどにはふくきたるさんにんよればもんじゅのちえ";
  for (const int length : {0, 5, 14, 40, 120}) {
    SCOPED_TRACE(length);
    GameHost host;
    TForm1& f = host.StartGame();
    host.PoseQuestion();
    std::u16string answer;
    for (int i = 0; i < length; ++i) answer += kana[i % kana.size()];
    testhost::ChangeState(f, [&](TGameState& s) { s.KaitoranHyojiBun = answer; });
    const float room = Looks(f).View("Rectangle2").X() - 5;
    const auto fits = [&] {
      return Looks(f).View("RectKaito").X() + Looks(f).View("TextKaito").Width() <= room + 0.5f;
    };
    EXPECT_EQ(Looks(f).Answer(), answer);
    EXPECT_TRUE(fits()) << "reaches " << Looks(f).View("RectKaito").X() + Looks(f).View("TextKaito").Width();
    EXPECT_FLOAT_EQ(Looks(f).View("RectKaito").Width(), Looks(f).View("TextKaito").Width());
    if (length <= 5) {
      EXPECT_FLOAT_EQ(Looks(f).View<scene::Text>("TextKaito").FontSize(), TForm1::kKaitoFontSize);
    }
    if (length >= 40) {
      EXPECT_LT(Looks(f).View<scene::Text>("TextKaito").FontSize(), TForm1::kKaitoFontSize);
    }

    // The next kana flies to the answer's end, inside the room, and the answer still fits.
    const TCellPos next = *host.NextInOrder();
    ASSERT_TRUE(host.ClickLeaf(next.Tate, next.Yoko));
    host.AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
    const int k = Rules(f).FlyingLeaf;
    const float lands = Looks(f).View("RectLeafs").X() + Looks(f).Leaf(k).x + Looks(f).FlightX(k).StopValue;
    EXPECT_LE(lands + Looks(f).KanaControl(k).Width(), room + 0.5f);
    host.AdvanceUntil([&] { return Rules(f).FlyingLeaf < 0; });
    if (!Game(f).BunSeikai) {
      EXPECT_EQ(Looks(f).Answer(), answer + Looks(f).Leaf(k).kana);
    }
    EXPECT_TRUE(fits());
  }
}

}  // namespace
}  // namespace numabe
