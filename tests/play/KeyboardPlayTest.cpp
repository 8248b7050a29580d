// The board played from the keyboard: the leaf cursor's moves, its start next to the snail, keys
// that click the cursor's leaf through the leaf's own click, and keys dropped while a move runs.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "play/PlaySupport.h"

namespace numabe::playtest {
namespace {

using scene::Key;

// A key as the window gives it to the focused board.
bool Press(GameHost& host, Key key) { return host.scene.DeliverKey(*Looks(*host.form).Cursor().View(), key); }

std::pair<int, int> CursorAt(const TForm1& f) { return {Looks(f).Cursor().Row(), Looks(f).Cursor().Col()}; }

bool NextToSnail(const TForm1& f) {
  const int dr = Looks(f).Cursor().Row() - Game(f).Mushi.Tate;
  const int dc = Looks(f).Cursor().Col() - Game(f).Mushi.Yoko;
  return dr * dr + dc * dc == 1;
}

// The ring's control lies exactly over the cursor's leaf.
void ExpectOverItsLeaf(const TForm1& f) {
  const scene::Control& ring = *Looks(f).Cursor().View();
  const scene::Image& leaf = Looks(f).LeafControl(LeafIndex(Looks(f).Cursor().Row(), Looks(f).Cursor().Col()));
  EXPECT_TRUE(leaf.Visible());
  EXPECT_FLOAT_EQ(ring.X(), leaf.X());
  EXPECT_FLOAT_EQ(ring.Y(), leaf.Y());
  EXPECT_FLOAT_EQ(ring.Width(), leaf.Width());
  EXPECT_FLOAT_EQ(ring.Height(), leaf.Height());
}

// Shows the cursor if need be, then walks it to (row, col) one arrow at a time.
void MoveCursorTo(GameHost& host, int row, int col) {
  TForm1& f = *host.form;
  if (!Looks(f).Cursor().View()->Visible()) {
    ASSERT_TRUE(Press(host, Key::Right));
  }
  for (int guard = 0; guard < 20 && CursorAt(f) != std::make_pair(row, col); ++guard) {
    const Key k = Looks(f).Cursor().Row() < row   ? Key::Down
                  : Looks(f).Cursor().Row() > row ? Key::Up
                  : Looks(f).Cursor().Col() < col ? Key::Right
                                         : Key::Left;
    ASSERT_TRUE(Press(host, k));
  }
  ASSERT_EQ(CursorAt(f), std::make_pair(row, col));
}

// Eats the kana at cell with the keys alone.
void EatByKeys(GameHost& host, TCellPos cell) {
  MoveCursorTo(host, cell.Tate, cell.Yoko);
  ASSERT_TRUE(Press(host, Key::Activate));
  ASSERT_TRUE(Rules(*host.form).MushiAutoMove) << "the leaf did not take the key";
  host.AdvanceUntilReady();
}

TEST(KeyboardPlay, TheCursorIsHiddenUntilAKeyAndStartsNextToTheSnailTowardTheArrow) {
  struct Case {
    Key key;
    int dr, dc;
  };
  const Case cases[] = {{Key::Up, -1, 0}, {Key::Down, 1, 0}, {Key::Left, 0, -1}, {Key::Right, 0, 1}, {Key::Activate, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    ASSERT_NE(Looks(f).Cursor().View(), nullptr);
    EXPECT_FALSE(Looks(f).Cursor().View()->Visible()) << "a mouse player never sees the cursor";
    const int left = Game(f).LeafMojiCount;
    ASSERT_TRUE(Press(*host, c.key));
    EXPECT_TRUE(Looks(f).Cursor().View()->Visible());
    EXPECT_TRUE(NextToSnail(f));
    const int r = Game(f).Mushi.Tate + c.dr, col = Game(f).Mushi.Yoko + c.dc;
    if ((c.dr || c.dc) && OnBoard(Game(f).NN, r, col)) {
      EXPECT_EQ(CursorAt(f), std::make_pair(r, col));
    }
    ExpectOverItsLeaf(f);
    EXPECT_FALSE(Rules(f).MushiAutoMove) << "the first key only shows the cursor";
    EXPECT_EQ(Game(f).LeafMojiCount, left);
  }
}

TEST(KeyboardPlay, ArrowsVisitEveryLeafOneByOneAndStopAtTheBoardsEdges) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).NN == 3; });
  TForm1& f = *host->form;
  // Up to 9 x 9: the board of a later question.
  ChangeState(f, [](TGameState& s) { s.SeikaiCount = 29; });
  host->SolveQuestion();
  host->WaitForBadge();
  host->PoseQuestion();
  ASSERT_EQ(Game(f).NN, 9);
  ASSERT_TRUE(Press(*host, Key::Up));
  for (int i = 0; i < 12; ++i) Press(*host, Key::Left);
  for (int i = 0; i < 12; ++i) Press(*host, Key::Up);
  ASSERT_EQ(CursorAt(f), std::make_pair(0, 0));
  EXPECT_FALSE(Press(*host, Key::Up)) << "the top edge holds it";
  EXPECT_FALSE(Press(*host, Key::Left)) << "the left edge holds it";
  EXPECT_EQ(CursorAt(f), std::make_pair(0, 0));

  // A snake over the whole board: each arrow one leaf further, none passed over.
  std::set<std::pair<int, int>> seen{CursorAt(f)};
  for (int r = 0; r < Game(f).NN; ++r) {
    const Key along = r % 2 == 0 ? Key::Right : Key::Left;
    for (int i = 0; i < Game(f).NN - 1; ++i) {
      const auto before = CursorAt(f);
      ASSERT_TRUE(Press(*host, along));
      EXPECT_EQ(std::abs(CursorAt(f).second - before.second), 1);
      seen.insert(CursorAt(f));
      ExpectOverItsLeaf(f);
    }
    EXPECT_FALSE(Press(*host, along)) << "row " << r << ": the side edge holds it";
    if (r + 1 < Game(f).NN) {
      ASSERT_TRUE(Press(*host, Key::Down));
      seen.insert(CursorAt(f));
    }
  }
  EXPECT_EQ(seen.size(), 81u);
  EXPECT_EQ(CursorAt(f), std::make_pair(8, 8));
  EXPECT_FALSE(Press(*host, Key::Down)) << "the bottom edge holds it";
  EXPECT_EQ(CursorAt(f), std::make_pair(8, 8));
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1) << "moving the cursor eats nothing";
}

TEST(KeyboardPlay, SpaceOrEnterIsTheLeafsOwnClickAndEveryRuleOfTheWalkApplies) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  std::vector<int> clicked;
  for (scene::Image* leaf : Probe(f).Leaves()) {
    auto game = leaf->OnClick;
    leaf->OnClick = [&clicked, game](scene::Control& c) {
      clicked.push_back(c.Tag);
      game(c);
    };
  }
  // A kana that does not touch the empty area, and the snail's own empty leaf: the click arrives
  // and does nothing, as the mouse's would.
  std::optional<TCellPos> far;
  for (int r = 0; r < Game(f).NN && !far; ++r)
    for (int c = 0; c < Game(f).NN && !far; ++c)
      if (host->HasKana(r, c) && !host->Reachable(r, c)) far = At(r, c);
  ASSERT_TRUE(far.has_value());
  MoveCursorTo(*host, far->Tate, far->Yoko);
  ASSERT_TRUE(Press(*host, Key::Activate));
  MoveCursorTo(*host, Game(f).Mushi.Tate, Game(f).Mushi.Yoko);
  ASSERT_TRUE(Press(*host, Key::Activate));
  EXPECT_EQ(clicked,
            (std::vector<int>{LeafIndex(far->Tate, far->Yoko), LeafIndex(Game(f).Mushi.Tate, Game(f).Mushi.Yoko)}));
  EXPECT_FALSE(Rules(f).MushiAutoMove);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);

  // The whole question from the keys alone, in the order that spells every proverb.
  while (Game(f).LeafMojiCount > 0) {
    const TCellPos next = *host->NextInOrder();
    EatByKeys(*host, next);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(clicked.back(), LeafIndex(next.Tate, next.Yoko));
  }
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);
}

TEST(KeyboardPlay, KeysDoNothingDuringAWalkAFlightOrAPlayback) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  // Each state in turn; in each, every key is dropped, the cursor stays and nothing starts.
  auto expectIgnored = [&](const char* when) {
    SCOPED_TRACE(when);
    const auto at = CursorAt(f);
    const int left = Game(f).LeafMojiCount;
    const bool walking = Rules(f).MushiAutoMove;
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Activate}) EXPECT_FALSE(Press(*host, k));
    EXPECT_EQ(CursorAt(f), at);
    EXPECT_EQ(Game(f).LeafMojiCount, left);
    EXPECT_EQ(Rules(f).MushiAutoMove, walking);
  };
  // A walk of more than one step: a kana two leaves or more away from the snail.
  host->EatNext();
  host->EatNext();
  std::optional<TCellPos> far;
  for (int r = 0; r < Game(f).NN && !far; ++r)
    for (int c = 0; c < Game(f).NN && !far; ++c)
      if (host->Reachable(r, c) && std::abs(r - Game(f).Mushi.Tate) + std::abs(c - Game(f).Mushi.Yoko) > 1)
        far = At(r, c);
  ASSERT_TRUE(far.has_value());
  MoveCursorTo(*host, far->Tate, far->Yoko);
  ASSERT_TRUE(Press(*host, Key::Activate));
  ASSERT_TRUE(Rules(f).MushiAutoMove);
  expectIgnored("before the first step");
  host->AdvanceUntil([&] { return Rules(f).SeikaiIdoCount > 0; });
  ASSERT_TRUE(Rules(f).MushiAutoMove);
  expectIgnored("walking");
  host->AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
  expectIgnored("flying");
  host->AdvanceUntilReady();
  const auto before = CursorAt(f);
  EXPECT_TRUE(Press(*host, Key::Up) || Press(*host, Key::Down)) << "ready again: the keys work";
  EXPECT_NE(CursorAt(f), before);

  // The example playback walks on its own.
  ASSERT_GT(Game(f).LeafMojiCount, 0);
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  host->AdvanceUntil([&] { return Rules(f).SeikaiIdo; });
  expectIgnored("playback");
}

TEST(KeyboardPlay, KeysDuringSpeechAreDroppedNotKept) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  ASSERT_TRUE(Press(*host, Key::Down) || Press(*host, Key::Up));
  bool spoken = false;
  std::pair<int, int> at;
  host->speech.whileSpeaking = [&](const std::u16string&) {
    if (spoken) return;
    spoken = true;
    at = CursorAt(f);
    // Even were the snail ready, the held scene takes no key.
    const bool ido = Game(f).Mushi.Ido;
    testhost::Probe(f).Change<TGameState>([](TGameState& s) { s.Mushi.Ido = true; });
    EXPECT_TRUE(host->scene.Held());
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Activate}) EXPECT_FALSE(Press(*host, k));
    testhost::Probe(f).Change<TGameState>([ido](TGameState& s) { s.Mushi.Ido = ido; });
  };
  while (!spoken && Game(f).LeafMojiCount > 0) host->EatNext();
  ASSERT_TRUE(spoken);
  host->AdvanceUntilReady();
  EXPECT_EQ(CursorAt(f), at);
  EXPECT_FALSE(Rules(f).MushiAutoMove) << "nothing was kept to act afterwards";
}

TEST(KeyboardPlay, TheCursorFollowsTheBoardAsItGrowsAndStartsNextToTheSnailOnEachNewBoard) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).NN == 3; });
  TForm1& f = *host->form;
  ASSERT_TRUE(Press(*host, Key::Right));
  for (int nn = 3; nn <= 5; ++nn) {
    SCOPED_TRACE(nn);
    ChangeState(f, [&](TGameState& s) { s.SeikaiCount = (nn - 3) * 5 + 4; });
    while (Game(f).LeafMojiCount > 0) {
      EatByKeys(*host, *host->NextInOrder());
      if (::testing::Test::HasFatalFailure()) return;
    }
    host->WaitForBadge();
    MoveCursorTo(*host, 0, 0);  // away from where the next snail will sit, most likely
    host->PoseQuestion();
    ASSERT_EQ(Game(f).NN, nn + 1);
    host->Advance(200);  // by the next tick it stands on the new board
    EXPECT_TRUE(Looks(f).Cursor().View()->Visible());
    EXPECT_TRUE(NextToSnail(f));
    EXPECT_TRUE(host->Reachable(Looks(f).Cursor().Row(), Looks(f).Cursor().Col()))
        << "a kana the snail can eat at once";
    ExpectOverItsLeaf(f);
  }

  // A loaded game: the snail is where the saved game had it, and the cursor starts beside it.
  host->EatNext();
  Probe(f).SaveGame(Level::Easy);
  ASSERT_EQ(testhost::Probe(f).ReadRecord(Level::Easy), TForm1::RecordRead::Taken);
  MoveCursorTo(*host, Game(f).NN - 1, Game(f).NN - 1);
  Probe(f).LoadGame(Level::Easy);
  ASSERT_TRUE(Press(*host, Key::Left));
  EXPECT_TRUE(Looks(f).Cursor().View()->Visible());
  EXPECT_TRUE(NextToSnail(f));
  ExpectOverItsLeaf(f);
}

}  // namespace
}  // namespace numabe::playtest
