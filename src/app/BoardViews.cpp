// The 9 x 9 leaf views: their creation, the layout for the current board size and their reset.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/Unit1.h"
#include "text/Utf.h"

namespace numabe {

scene::Argb TForm1::KanaColor(const std::u16string& kana) {
  return (kana == u"っ" || kana == u"ゃ" || kana == u"ゅ" || kana == u"ょ") ? colors::Aqua : colors::Cornsilk;
}

void TForm1::ShowKanaOnLeaf(int k, const std::u16string& kana) {
  TextMoji[k]->SetText(kana);
  TextMoji[k]->SetColor(KanaColor(kana));
  ColorAni[k]->StopValue = KanaColor(kana);
}

// Leaves are made row by row, so a leaf of higher index lies above one of lower index.
void TForm1::CreateLeafViews() {
  scene::Scene& s = scene_;
  const float w = Image1->Width();
  const float h = Image1->Height();
  for (int k = 0; k < kLeafViews; ++k) {
    const auto [row, col] = CellOfLeaf(k);
    auto& leaf = s.Make<scene::Image>(*RectLeafs, "Leaf" + std::to_string(k));
    leaf.SetBounds(w * static_cast<float>(col), h * static_cast<float>(row), w, h);
    leaf.SetPicture(Image1->Picture());
    leaf.Tag = k;
    Leaf[k] = &leaf;

    auto& text = s.Make<scene::Text>(leaf, "TextMoji" + std::to_string(k));
    text.SetBounds(0.2f * w, 0, 0.6f * w, h);
    text.SetColor(Text1->Color());
    text.SetStretch(true);
    text.SetText(u"あ");
    text.SetHitTest(false);
    text.Tag = k;
    TextMoji[k] = &text;

    auto& flash = s.MakeAnimation<scene::ColorAnimation>(text, "ColorAni" + std::to_string(k));
    flash.Duration = 1;
    flash.Loop = true;
    flash.StartValue = colors::OrangeRed;
    flash.StopValue = colors::Cornsilk;
    ColorAni[k] = &flash;

    auto& flyX = s.MakeAnimation<scene::FloatAnimation>(text, "FloatAniX" + std::to_string(k), scene::FloatProperty::X);
    flyX.Duration = 0.5f;
    flyX.StartFromCurrent = true;
    flyX.LiftWhileRunning = true;  // the kana passes over the leaves of higher index
    FloatAniX[k] = &flyX;

    auto& flyY = s.MakeAnimation<scene::FloatAnimation>(text, "FloatAniY" + std::to_string(k), scene::FloatProperty::Y);
    flyY.Duration = 0.5f;
    flyY.StartFromCurrent = true;
    flyY.LiftWhileRunning = true;
    flyY.Tag = k;
    FloatAniY[k] = &flyY;
  }
}

void TForm1::LayoutLeafs() {
  // The grid of leaf views is 9 x 9: a side beyond it would address views that do not exist.
  if (NN < 3 || NN > 9) throw std::out_of_range("board side " + std::to_string(NN) + " outside 3..9");
  if (!BoardFits(Map, NN)) {
    throw std::invalid_argument("the board has fewer cells than its side asks for");
  }
  const float w = RectLeafs->Width() / static_cast<float>(NN);
  const float h = RectLeafs->Height() / static_cast<float>(NN);
  for (int r = 0; r < NN; ++r) {
    for (int c = 0; c < NN; ++c) {
      const int k = LeafIndex(r, c);
      Leaf[k]->SetSize(w, h);
      Leaf[k]->SetPosition(w * static_cast<float>(c), h * static_cast<float>(r));
      TextMoji[k]->SetBounds(KanaHome(k).X, KanaHome(k).Y, 0.5f * Leaf[k]->Width(), Leaf[k]->Height());
    }
  }
  RectTokagesan_L->SetSize(w, h);
  RectTokagesan_R->SetSize(w, h);
  for (int r = 0; r < NN; ++r) {
    for (int c = 0; c < NN; ++c) {
      Map[r][c].X = Leaf[LeafIndex(r, c)]->X();
      Map[r][c].Y = Leaf[LeafIndex(r, c)]->Y();
    }
  }
  for (int k = 0; k < kLeafViews; ++k) Leaf[k]->SetVisible(true);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (r >= NN || c >= NN) Leaf[LeafIndex(r, c)]->SetVisible(false);
    }
  }
  // A new board: the keyboard's cursor starts next to the snail again.
  Cursor.BoardChanged();
}

void TForm1::ResetMojiViews() {
  // A kana still flying belongs to the board being replaced: its landing must not count.
  CancelFlight();
  LandedLeaf = -1;
  for (int k = 0; k < kLeafViews; ++k) {
    TextMoji[k]->SetPosition(KanaHome(k).X, KanaHome(k).Y);
    TextMoji[k]->SetVisible(true);
    ColorAni[k]->Stop();
    TextMoji[k]->SetColor(colors::Cornsilk);
  }
  if (NN >= 3) {
    for (int r = 0; r < NN; ++r) {
      for (int c = 0; c < NN; ++c) {
        Map[r][c].Moji.clear();
        Map[r][c].HintHyoji = false;
      }
    }
  }
  HintHyojichu = false;
  ClearSeikai();
  YarinaoshiEnabled = false;
  YarinaoshiCount = 0;
  BtnUndo->SetEnabled(false);
  Clear = false;
  SeikaiBunCount = 0;
  SeikaiIdo = false;
  SeikaiReiHyoji = false;
  SeikaiIkisakiTate = -1;
  SeikaiIkisakiYoko = -1;
  MushiAutoMove = false;
  BunSeikai = false;
  SeikaireiPending = false;
}

TForm1::LeafPoint TForm1::KanaHome(int k) const { return {0.25f * Leaf[k]->Width(), 0}; }

TForm1::LeafPoint TForm1::LandingPoint(int k) const {
  // The text is a child of its leaf, so the point is given in the leaf's coordinates.
  const float x = std::min(TextKaito->Width(), std::max(0.0f, KaitoRoom() - TextMoji[k]->Width()));
  return {x + RectKaito->X() - RectLeafs->X() - Leaf[k]->X(), RectKaito->Y() - RectLeafs->Y() - Leaf[k]->Y()};
}

void TForm1::PlaceSnail(int row, int col) {
  const TMap& cell = Map[row][col];
  RectTokagesan_L->SetPosition(cell.X, cell.Y);
  RectTokagesan_R->SetPosition(cell.X, cell.Y);
}

int TForm1::WaitingLeaf() const {
  if (!YarinaoshiEnabled || KaitoranHyojiBun.empty() || !OnBoard(NN, Mushi.Tate, Mushi.Yoko)) return -1;
  return Map[Mushi.Tate][Mushi.Yoko].Moji.empty() ? LeafIndex(Mushi.Tate, Mushi.Yoko) : -1;
}

void TForm1::ShowBoard() {
  // Before the first question no board is laid out, and a board being replaced is drawn when it
  // stands.
  if (NN < 3 || NN > kGridSide || !BoardFits(Map, NN) || !Leaf[0]) return;
  if (OnBoard(NN, Mushi.Tate, Mushi.Yoko)) PlaceSnail(Mushi.Tate, Mushi.Yoko);
  // The answer field first: the kana waiting at its end stands where its text ends.
  ShowAnswer();
  const int waiting = WaitingLeaf();
  for (int r = 0; r < NN; ++r) {
    for (int c = 0; c < NN; ++c) {
      const TMap& cell = Map[r][c];
      const int k = LeafIndex(r, c);
      scene::Text& text = *TextMoji[k];
      scene::ColorAnimation& blink = *ColorAni[k];
      if (k == FlyingLeaf) {
        // On its way to the answer field or back home: its flight has its place, it flies unblinking.
        blink.Stop();
        ShowKanaOnLeaf(k, cell.Moji);
        text.SetVisible(true);
      } else if (!cell.Moji.empty()) {
        const bool blinks = cell.HintHyoji || (r == SeikaiIkisakiTate && c == SeikaiIkisakiYoko);
        text.SetText(cell.Moji);
        blink.StopValue = KanaColor(cell.Moji);
        // A running blink owns the colour; starting it again would lose its beat.
        if (blinks) {
          if (!blink.Running()) blink.Start();
        } else {
          blink.Stop();
          text.SetColor(KanaColor(cell.Moji));
        }
        text.SetPosition(KanaHome(k).X, KanaHome(k).Y);
        text.SetVisible(true);
        text.BringToFront();
      } else if (k == waiting) {
        // The kana eaten last waits hidden at the end of the answer field, as after its flight, so
        // an undo flies it home. Where its flight landed it stays; a board drawn afresh puts it there.
        blink.Stop();
        ShowKanaOnLeaf(k, CharAt(KaitoranHyojiBun, CharCount(KaitoranHyojiBun) - 1));
        text.SetVisible(false);
        if (k != LandedLeaf) {
          const LeafPoint landed = LandingPoint(k);
          text.SetPosition(landed.X, landed.Y);
        }
      } else {
        blink.Stop();
        text.SetText(u"");
        text.SetVisible(false);
      }
    }
  }
}

}  // namespace numabe
