// The two helps: a hint makes the next kana to eat blink, an undo takes the last kana back.
#include "app/Unit1.h"
#include "game/Scoring.h"
#include "text/Utf.h"

namespace numabe {

bool TForm1::NoHintLeft() const { return UseHintCount >= NN && Score < HintCost(LevelName()); }

void TForm1::BtnHintClick(scene::Control&) {
  const ShownOnReturn shown(*this);
  if (!Mushi.Ido) return;
  if (LeafMojiCount == 0 || NoHintLeft() || HintHyojichu) return;

  // Hints lead through the proverbs from the last in the question list to the first; the last
  // may have its first kana in the answer field already.
  int32_t slot = 0;
  int32_t mojiNo = 1;
  if (LeafMojiCount == LeafCount - 1 || BunSeikai) {
    slot = SeikaiSumiBunNo == -1 ? MondaiCount - 1 : SeikaiSumiBunNo - 1;
    mojiNo = 1;
  } else {
    const int32_t answered = CharCount(KaitoranHyojiBun);
    if (SeikaiSumiBunNo == -1) {
      slot = MondaiCount - 1;
      mojiNo = answered - OldKaitoranMojiCount + 1;
    } else {
      slot = SeikaiSumiBunNo - 1;
      mojiNo = answered + 1;
    }
  }
  // A player who has left that order finds no kana, and nothing is counted.
  if (auto cell = FindCell(slot, mojiNo, true)) ShowHint(cell->Tate, cell->Yoko);
}

void TForm1::ShowHint(int row, int col) {
  Map[row][col].HintHyoji = true;
  HintHyojichu = true;
  ++UseHintCount;
  if (UseHintCount > NN) {
    const int32_t cost = HintCost(LevelName());
    Score -= cost;
    ShowScoreBadge(u"-" + FromUtf8(std::to_string(cost)), colors::DeepPink);
  }
  if (NoHintLeft()) BtnHint->SetEnabled(false);
}

void TForm1::BtnUndoClick(scene::Control&) {
  const ShownOnReturn shown(*this);
  if (!Mushi.Ido || !YarinaoshiEnabled) return;
  const int row = Mushi.Tate;
  const int col = Mushi.Yoko;
  const int k = LeafIndex(row, col);
  MushiAutoMove = false;
  Mushi.Ido = false;
  BtnSeikairei->SetEnabled(false);
  MojiBack = true;

  // The kana eaten last, the answer's last, is back on its leaf; it flies home from where it lies
  // hidden at the answer field.
  Map[row][col].Moji = CharAt(KaitoranHyojiBun, CharCount(KaitoranHyojiBun) - 1);
  KaitoranHyojiBun = DropLastChar(KaitoranHyojiBun);
  YarinaoshiEnabled = false;
  BtnUndo->SetEnabled(false);
  FlyingLeaf = k;
  ShowBoard();
  FloatAniX[k]->StopValue = KanaHome(k).X;
  FloatAniY[k]->StopValue = KanaHome(k).Y;
  FloatAniX[k]->Start();
  FloatAniY[k]->Start();
}

void TForm1::UndoReturn() {
  const int row = Mushi.Tate;
  const int col = Mushi.Yoko;
  // The snail steps back off the leaf, straight to where it came from, facing as it was.
  if (!Map[row][col].Moji.empty()) {
    Mushi.Tate = Mushi.OldTate;
    Mushi.Yoko = Mushi.OldYoko;
  }
  ++LeafMojiCount;
  ++YarinaoshiCount;
  Mushi.Ido = true;
  MojiBack = false;
  BtnSeikairei->SetEnabled(true);
}

}  // namespace numabe
