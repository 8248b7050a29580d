// The leaf cursor: its moves over the board, its start next to the snail and its click.
#include "app/BoardCursor.h"

#include "app/Unit1.h"

namespace numabe {

namespace {

// kNeighbours lists up, down, left, right.
TStep StepOf(scene::Key key) {
  switch (key) {
    case scene::Key::Up: return kNeighbours[0];
    case scene::Key::Down: return kNeighbours[1];
    case scene::Key::Left: return kNeighbours[2];
    case scene::Key::Right: return kNeighbours[3];
    case scene::Key::Activate: break;
  }
  return {0, 0};
}

}  // namespace

void BoardCursor::Create() {
  if (view_) return;
  auto& view = form_.TheScene().Make<scene::Rectangle>(*form_.RectLeafs, "BoardCursor");
  view.SetHitTest(false);  // clicks go to the leaf below
  view.SetVisible(false);
  view.OnKey = [this](scene::Control&, scene::Key key) { return TakeKey(key); };
  view_ = &view;
  Place();
}

bool BoardCursor::BoardTakesKeys() const {
  const TGameState& game = form_.State();
  const TRuleState& rules = form_.Rules();
  return game.NN >= 3 && game.Mushi.Ido && !rules.MushiAutoMove && !game.SeikaiReiHyoji && !rules.SeikaiIdo &&
         rules.FlyingLeaf < 0 && OnBoard(game.NN, game.Mushi.Tate, game.Mushi.Yoko);
}

bool BoardCursor::TakeKey(scene::Key key) {
  if (!view_ || !BoardTakesKeys()) return false;
  if (!shown_ || pending_) {
    // The first key only shows where the cursor starts.
    StartNextToSnail(key);
    shown_ = true;
    view_->SetVisible(true);
    return true;
  }
  if (key == scene::Key::Activate) {
    // The same click a mouse gives the leaf: every rule of the walk decides what it does.
    form_.TheScene().Deliver(*form_.Leaf[LeafIndex(row_, col_)]);
    return true;
  }
  const TStep s = StepOf(key);
  const int r = row_ + s.Tate;
  const int c = col_ + s.Yoko;
  if (!OnBoard(form_.State().NN, r, c)) return false;  // the edge holds it
  row_ = r;
  col_ = c;
  Place();
  return true;
}

void BoardCursor::StartNextToSnail(scene::Key toward) {
  const TGameState& game = form_.State();
  const int nn = game.NN;
  const int sr = game.Mushi.Tate;
  const int sc = game.Mushi.Yoko;
  const TStep wanted = StepOf(toward);
  int bestR = -1, bestC = -1;
  if ((wanted.Tate != 0 || wanted.Yoko != 0) && OnBoard(nn, sr + wanted.Tate, sc + wanted.Yoko)) {
    bestR = sr + wanted.Tate;
    bestC = sc + wanted.Yoko;
  } else {
    // Right, down, left, up: a kana the snail can eat at once comes first.
    const TStep order[] = {kNeighbours[3], kNeighbours[1], kNeighbours[2], kNeighbours[0]};
    for (bool needKana : {true, false}) {
      for (const TStep& s : order) {
        const int r = sr + s.Tate;
        const int c = sc + s.Yoko;
        if (bestR < 0 && OnBoard(nn, r, c) && (!needKana || !game.Map[r][c].Moji.empty())) {
          bestR = r;
          bestC = c;
        }
      }
    }
  }
  row_ = bestR;
  col_ = bestC;
  pending_ = false;
  Place();
}

void BoardCursor::BoardChanged() {
  pending_ = true;
  if (view_) view_->SetVisible(false);
}

bool BoardCursor::SettleDue() const {
  const TGameState& game = form_.State();
  if (!view_ || !shown_ || !pending_ || game.NN < 3) return false;
  return OnBoard(game.NN, game.Mushi.Tate, game.Mushi.Yoko);
}

void BoardCursor::Settle() {
  if (!SettleDue()) return;
  StartNextToSnail(scene::Key::Activate);
  view_->SetVisible(true);
}

void BoardCursor::StayOnTop() {
  if (view_) view_->BringToFront();
}

void BoardCursor::Place() {
  const int nn = form_.State().NN;
  if (!view_ || nn < 3 || !OnBoard(nn, row_, col_)) return;
  const scene::Image& leaf = *form_.Leaf[LeafIndex(row_, col_)];
  view_->SetBounds(leaf.X(), leaf.Y(), leaf.Width(), leaf.Height());
}

}  // namespace numabe
