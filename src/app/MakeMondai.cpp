// Posing a question: the draw, the answer field's head, the eatable board, the snail and the views.
#include <stdexcept>
#include <string>

#include "app/Unit1.h"
#include "game/FloodFill.h"
#include "game/QuestionDraw.h"
#include "text/Utf.h"

namespace numabe {

void TForm1::MakeMondai() {
  // The board grows by one every five solved questions; the grid of leaf views ends at 9 x 9.
  if (SeikaiCount < 0 || SeikaiCount >= 35) {
    throw std::invalid_argument("no question is posed with " + std::to_string(SeikaiCount) + " solved");
  }
  const int nn = SeikaiCount / 5 + 3;
  const int needed = nn * nn - 1;

  // The question is made on copies of the board and the used marks and replaces them only once it
  // stands, so a refused question (a board still holding kana, too few proverbs) changes nothing.
  TBoard board = Map;
  ResizeBoard(board, nn);
  std::vector<bool> shutudaiSumi = ShutudaiSumi;
  int32_t shutudaiCount = ShutudaiCount;
  std::vector<bool> tuikaShutudaiSumi = TuikaShutudaiSumi;
  int32_t tuikaShutudaiCount = TuikaShutudaiCount;
  // A new cycle of the catalogue when no more than ten proverbs are left unused.
  ResetUsedMarksIfFew(TuikaJukugos, shutudaiSumi, shutudaiCount, tuikaShutudaiSumi, tuikaShutudaiCount);

  // What lies on the board and what stands in the answer field beforehand.
  std::vector<int32_t> drawn;
  TOvershootCut cut;
  if (Title) {
    cut = CutOvershoot({std::u16string(kTitleWord)}, needed);
  } else {
    drawn = DrawProverbs(needed, [this](int32_t n) { return CharCount(ReadingOf(n)); }, TuikaJukugos, shutudaiSumi,
                         shutudaiCount, tuikaShutudaiSumi, tuikaShutudaiCount, services_.random);
    if (drawn.size() > static_cast<size_t>(kMondaiSlots)) {
      throw std::invalid_argument("a question of more than twenty proverbs");
    }
    std::vector<std::u16string> readings;
    for (int32_t n : drawn) readings.push_back(ReadingOf(n));
    cut = CutOvershoot(readings, needed);
  }
  // Kana are laid in the reverse of an order in which the snail can eat them.
  const std::vector<TCellPos> laid = LayKana(board, nn, cut.LayList, services_.random);

  // The question stands: it replaces the previous one.
  ++MondaiSerial;
  NN = nn;
  LeafCount = nn * nn;
  Map = std::move(board);
  LayoutLeafs();
  ShutudaiSumi = std::move(shutudaiSumi);
  ShutudaiCount = shutudaiCount;
  TuikaShutudaiSumi = std::move(tuikaShutudaiSumi);
  TuikaShutudaiCount = tuikaShutudaiCount;
  if (Title) {
    MondaiCount = 1;
  } else {
    MondaiCount = static_cast<int32_t>(drawn.size());
    for (int slot = 0; slot < kMondaiSlots; ++slot) MondaiNo[slot] = slot < MondaiCount ? drawn[slot] : 0;
  }
  KaitoranHyojiBun = cut.Head;

  // The answer field shows the head of the last proverb that did not fit on the board.
  OldKaitoranHyojiBun = KaitoranHyojiBun;
  OldKaitoranMojiCount = CharCount(OldKaitoranHyojiBun);
  ShowAnswer();
  for (const TCellPos& cell : laid) ShowKanaOnLeaf(cell.Tate * 9 + cell.Yoko, Map[cell.Tate][cell.Yoko].Moji);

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
    RefreshStatus();
    BtnHint->SetEnabled(true);
    TextMsg->SetText(u"");
  }
}

}  // namespace numabe
