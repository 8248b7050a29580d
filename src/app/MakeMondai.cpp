// Posing a question: the draw, the answer field's head, the eatable board, the snail and the views.
#include "app/Unit1.h"
#include "game/FloodFill.h"
#include "game/QuestionDraw.h"
#include "game/RouteSearch.h"
#include "text/Utf.h"

namespace numabe {

namespace {
const std::u16string kTitleWord = u"ぬまべのとかげさん";
}

void TForm1::MakeMondai() {
  ++MondaiSerial;
  // A new cycle of the catalogue when no more than ten proverbs are left unused.
  ResetUsedMarksIfFew(TuikaJukugos, ShutudaiSumi, ShutudaiCount, TuikaShutudaiSumi, TuikaShutudaiCount);

  // The board grows by one every five solved questions.
  NN = SeikaiCount / 5 + 3;
  LeafCount = NN * NN;
  ResizeBoard(Map, NN);
  LayoutLeafs();
  const int needed = LeafCount - 1;

  // What lies on the board and what stands in the answer field beforehand.
  TOvershootCut cut;
  if (Title) {
    MondaiCount = 1;
    cut = CutOvershoot({kTitleWord}, needed);
  } else {
    std::vector<int32_t> drawn =
        DrawProverbs(needed, [this](int32_t n) { return CharCount(ReadingOf(n)); }, TuikaJukugos, ShutudaiSumi,
                     ShutudaiCount, TuikaShutudaiSumi, TuikaShutudaiCount, services_.random);
    MondaiCount = static_cast<int32_t>(drawn.size());
    std::vector<std::u16string> readings;
    for (int slot = 0; slot < kMondaiSlots; ++slot) {
      MondaiNo[slot] = slot < MondaiCount ? drawn[slot] : 0;
    }
    for (int32_t n : drawn) readings.push_back(ReadingOf(n));
    cut = CutOvershoot(readings, needed);
  }
  KaitoranHyojiBun = cut.Head;
  if (KaitoranHyojiBun.empty()) {
    TextKaito->SetText(u"");
    TextKaito->SetWidth(0);
    RectKaito->SetWidth(0);
  }

  // The answer field shows the head of the last proverb that did not fit on the board.
  OldKaitoranHyojiBun = KaitoranHyojiBun;
  OldKaitoranMojiCount = CharCount(OldKaitoranHyojiBun);
  TextKaito->SetText(KaitoranHyojiBun);
  RectKaito->SetSize(TextKaito->Width(), TextKaito->Height());

  // Kana are laid in the reverse of an order in which the snail can eat them.
  for (const TCellPos& cell : LayKana(Map, NN, cut.LayList, services_.random)) {
    ShowKanaOnLeaf(cell.Tate * 9 + cell.Yoko, Map[cell.Tate][cell.Yoko].Moji);
  }

  // On the easy level the first two kana of the proverb to complete first blink.
  if (!Title && RadioButtonEasy->Checked()) {
    for (const TCellPos& cell : FindBlinkLeaves(Map, NN, MondaiCount - 1)) {
      Map[cell.Tate][cell.Yoko].HintHyoji = true;
      ColorAni[cell.Tate * 9 + cell.Yoko]->Start();
    }
  }

  // The snail sits on the one leaf left empty.
  if (auto start = FindEmptyLeaf(Map, NN)) {
    Mushi.Tate = Mushi.OldTate = start->Tate;
    Mushi.Yoko = Mushi.OldYoko = start->Yoko;
    TMap& cell = Map[start->Tate][start->Yoko];
    cell.OldMondaiNo = -1;
    TextMoji[start->Tate * 9 + start->Yoko]->SetText(u"");
    RectTokagesan_L->SetPosition(cell.X, cell.Y);
    RectTokagesan_R->SetPosition(cell.X, cell.Y);
  }

  // The counters and views of a fresh question.
  if (!Title) Mushi.Ido = true;
  LeafMojiCount = LeafCount - 1;
  SeikaiSumiBunNo = -1;
  UseHintCount = 0;
  if (!Title) {
    LblHintCount->SetText(u"ヒント:" + ZeroPad(NN - UseHintCount, 2));
    BtnHint->SetEnabled(true);
    TextMsg->SetText(u"");
  }
}

bool TForm1::StaysConnected(int row, int col) { return numabe::StaysConnected(Map, NN, row, col); }

bool TForm1::CanReach(int fromRow, int fromCol, int toRow, int toCol) {
  return numabe::CanReach(Map, NN, fromRow, fromCol, toRow, toCol);
}

void TForm1::SearchRoot(int row, int col) {
  TRouteSearch{Map, NN, SeikaiIkisakiTate, SeikaiIkisakiYoko, RootTate, RootYoko, RootCount, Reach}.SearchRoot(row,
                                                                                                                  col);
}

}  // namespace numabe
