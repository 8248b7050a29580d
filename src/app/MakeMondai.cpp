// Posing a question: the draw, the answer field's head, the eatable board, the snail and the views.
#include <stdexcept>
#include <string>

#include "app/Unit1.h"
#include "game/FloodFill.h"
#include "game/QuestionDraw.h"
#include "game/Scoring.h"
#include "text/Utf.h"

namespace numabe {

void TForm1::MakeMondai() {
  // The board grows by one every five solved questions; the grid of leaf views ends at 9 x 9.
  if (SeikaiCount < 0 || SeikaiCount >= kGeniusClearAt) {
    throw std::invalid_argument("no question is posed with " + std::to_string(SeikaiCount) + " solved");
  }
  const int nn = BoardSide(SeikaiCount);
  const int needed = nn * nn - 1;

  // The question is made on copies of the board and the used marks and replaces them only once it
  // stands, so a refused question (a board still holding kana, too few proverbs) changes nothing.
  TBoard board = Map;
  ResizeBoard(board, nn);
  // A new cycle of the catalogue when no more than ten proverbs are left unused.
  TUsedMarks marks =
      ResetUsedMarksIfFew({ShutudaiSumi, ShutudaiCount, TuikaShutudaiSumi, TuikaShutudaiCount}, TuikaJukugos);

  // What lies on the board and what stands in the answer field beforehand.
  std::vector<int32_t> drawn;
  TOvershootCut cut;
  if (Title) {
    cut = CutOvershoot({std::u16string(kTitleWord)}, needed);
  } else {
    TProverbDraw draw = DrawProverbs(needed, [this](int32_t n) { return CharCount(ReadingOf(n)); }, TuikaJukugos,
                                     std::move(marks), services_.random);
    drawn = std::move(draw.Drawn);
    marks = std::move(draw.Marks);
    if (drawn.size() > static_cast<size_t>(kMondaiSlots)) {
      throw std::invalid_argument("a question of more than twenty proverbs");
    }
    std::vector<std::u16string> readings;
    for (int32_t n : drawn) readings.push_back(ReadingOf(n));
    cut = CutOvershoot(readings, needed);
  }
  // Kana are laid in the reverse of an order in which the snail can eat them.
  LayKana(board, nn, cut.LayList, services_.random);

  // The question stands: it replaces the previous one.
  ++MondaiSerial;
  NN = nn;
  LeafCount = nn * nn;
  Map = std::move(board);
  LayoutLeafs();
  ShutudaiSumi = std::move(marks.ShutudaiSumi);
  ShutudaiCount = marks.ShutudaiCount;
  TuikaShutudaiSumi = std::move(marks.TuikaShutudaiSumi);
  TuikaShutudaiCount = marks.TuikaShutudaiCount;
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

  // The snail sits on the one leaf left empty.
  if (auto start = FindEmptyLeaf(Map, NN)) {
    Mushi.Tate = Mushi.OldTate = start->Tate;
    Mushi.Yoko = Mushi.OldYoko = start->Yoko;
    Map[start->Tate][start->Yoko].OldMondaiNo = -1;
  }

  // On the easy level the first two kana of the proverb to complete first blink.
  if (!Title) BlinkFirstKana(MondaiCount - 1);
  ShowBoard();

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

void TForm1::BlinkFirstKana(int32_t slot) {
  if (LevelName() != Level::Easy) return;
  for (const TCellPos& cell : FindBlinkLeaves(Map, NN, slot)) Map[cell.Tate][cell.Yoko].HintHyoji = true;
}

}  // namespace numabe
