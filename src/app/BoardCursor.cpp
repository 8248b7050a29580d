// The leaf cursor: its moves over the board, its start next to the snail and its click.
#include "app/BoardCursor.h"

#include "app/Unit1.h"

namespace numabe {

namespace {

struct Step {
  int dr;
  int dc;
};

Step StepOf(scene::Key key) {
  switch (key) {
    case scene::Key::Up: return {-1, 0};
    case scene::Key::Down: return {1, 0};
    case scene::Key::Left: return {0, -1};
    case scene::Key::Right: return {0, 1};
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
  const TForm1& f = form_;
  return f.NN >= 3 && f.Mushi.Ido && !f.MushiAutoMove && !f.SeikaiReiHyoji && !f.SeikaiIdo && f.FlyingLeaf < 0 &&
         f.Mushi.Tate >= 0 && f.Mushi.Tate < f.NN && f.Mushi.Yoko >= 0 && f.Mushi.Yoko < f.NN;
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
    form_.TheScene().Deliver(*form_.Leaf[row_ * 9 + col_]);
    return true;
  }
  const Step s = StepOf(key);
  const int r = row_ + s.dr;
  const int c = col_ + s.dc;
  if (r < 0 || r >= form_.NN || c < 0 || c >= form_.NN) return false;  // the edge holds it
  row_ = r;
  col_ = c;
  Place();
  return true;
}

void BoardCursor::StartNextToSnail(scene::Key toward) {
  const int nn = form_.NN;
  const int sr = form_.Mushi.Tate;
  const int sc = form_.Mushi.Yoko;
  auto onBoard = [nn](int r, int c) { return r >= 0 && r < nn && c >= 0 && c < nn; };
  const Step wanted = StepOf(toward);
  int bestR = -1, bestC = -1;
  if ((wanted.dr != 0 || wanted.dc != 0) && onBoard(sr + wanted.dr, sc + wanted.dc)) {
    bestR = sr + wanted.dr;
    bestC = sc + wanted.dc;
  } else {
    // Right, down, left, up: a kana the snail can eat at once comes first.
    const Step order[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (bool needKana : {true, false}) {
      for (const Step& s : order) {
        const int r = sr + s.dr;
        const int c = sc + s.dc;
        if (bestR < 0 && onBoard(r, c) && (!needKana || !form_.Map[r][c].Moji.empty())) {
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
  if (!view_ || !shown_ || !pending_ || form_.NN < 3) return false;
  return form_.Mushi.Tate >= 0 && form_.Mushi.Tate < form_.NN && form_.Mushi.Yoko >= 0 && form_.Mushi.Yoko < form_.NN;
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
  if (!view_ || form_.NN < 3 || row_ < 0 || col_ < 0 || row_ >= form_.NN || col_ >= form_.NN) return;
  const scene::Image& leaf = *form_.Leaf[row_ * 9 + col_];
  view_->SetBounds(leaf.X(), leaf.Y(), leaf.Width(), leaf.Height());
}

}  // namespace numabe
