// Drawing proverbs, cutting the overshoot and laying kana so that the board can always be eaten.
#include "game/QuestionDraw.h"

#include <algorithm>
#include <stdexcept>

#include "game/FloodFill.h"
#include "text/Utf.h"

namespace numabe {
namespace {

// A draw outside 0..n-1 would index past the marks or the board; a broken source is a bug of
// the caller, not something to paper over with endless redraws.
int Draw(IRandom& random, int n) {
  int r = random.Uniform(n);
  if (r < 0 || r >= n) throw std::out_of_range("random source returned a value outside 0..n-1");
  return r;
}

// Cuts by character and not by UTF-16 unit, so that element k - 1 is the character LayKana numbers
// k.
std::vector<std::u16string> SplitChars(std::u16string_view text) {
  std::vector<std::u16string> chars;
  int count = CharCount(text);
  chars.reserve(count);
  for (int i = 0; i < count; ++i) chars.push_back(CharAt(text, i));
  return chars;
}

}  // namespace

// Goes by the counts alone, not the flags. With no extra proverbs this holds from 156 posed
// proverbs on, with 4 extra ones from 160.
bool FewUnused(const TUsedMarks& marks, int32_t tuikaJukugos) {
  return marks.ShutudaiCount + marks.TuikaShutudaiCount >= tuikaJukugos + kCatalogueSize - 10;
}

TUsedMarks ResetUsedMarksIfFew(TUsedMarks marks, int32_t tuikaJukugos) {
  if (!FewUnused(marks, tuikaJukugos)) return marks;
  std::fill(marks.ShutudaiSumi.begin(), marks.ShutudaiSumi.end(), false);
  marks.ShutudaiCount = 0;
  if (tuikaJukugos > 0) {
    std::fill(marks.TuikaShutudaiSumi.begin(), marks.TuikaShutudaiSumi.end(), false);
    marks.TuikaShutudaiCount = 0;
  }
  return marks;
}

TProverbDraw DrawProverbs(int neededKana, const ReadingLengthFn& readingLength, int32_t tuikaJukugos,
                          TUsedMarks marks, IRandom& random) {
  // IsUsed and MarkUsed index the flags unchecked, so the sizes are settled before the first call
  // to either.
  if (tuikaJukugos < 0) throw std::invalid_argument("negative number of extra proverbs");
  if (marks.ShutudaiSumi.size() < static_cast<size_t>(kCatalogueSize) + 1)
    throw std::invalid_argument("ShutudaiSumi needs one flag per proverb number 1..166");
  if (marks.TuikaShutudaiSumi.size() < static_cast<size_t>(tuikaJukugos))
    throw std::invalid_argument("TuikaShutudaiSumi needs one flag per extra proverb");
  const int32_t pool = kCatalogueSize + tuikaJukugos;
  auto lengthOf = [&](int32_t n) { return std::max(0, readingLength(n)); };

  // With enough kana in total the draw below always ends.
  long long poolKana = 0;
  for (int32_t n = 1; n <= pool; ++n) poolKana += lengthOf(n);
  if (poolKana < neededKana)
    throw std::invalid_argument("the proverbs hold fewer kana than the board needs");

  // Counted from the flags, not the stored counts: the redraw loop below relies on it to know that
  // an unmarked proverb is left to find.
  int32_t unused = 0;
  for (int32_t n = 1; n <= pool; ++n) unused += marks.IsUsed(n) ? 0 : 1;

  TProverbDraw draw;
  long long total = 0;
  while (total < neededKana) {
    if (unused == 0) {
      // The whole catalogue is used up: start a new cycle that already holds this question.
      std::fill(marks.ShutudaiSumi.begin(), marks.ShutudaiSumi.end(), false);
      marks.ShutudaiCount = 0;
      std::fill(marks.TuikaShutudaiSumi.begin(), marks.TuikaShutudaiSumi.end(), false);
      marks.TuikaShutudaiCount = 0;
      // MarkUsed raises the counts, so they must be 0 by now. With 3 built-in proverbs drawn and
      // no extras, ShutudaiCount is 3 again and 163 are left to draw.
      for (int32_t n : draw.Drawn) marks.MarkUsed(n);
      unused = pool - static_cast<int32_t>(draw.Drawn.size());
      // Every proverb is in this question and the total is still short, which the sum above rules
      // out unless a length changed. Going on would leave the redraw loop nothing to find.
      if (unused == 0) throw std::logic_error("reading lengths changed while drawing");
    }
    int32_t n;
    do {
      n = Draw(random, pool) + 1;
    } while (marks.IsUsed(n));
    marks.MarkUsed(n);
    --unused;
    total += lengthOf(n);
    draw.Drawn.push_back(n);
  }
  draw.Marks = std::move(marks);
  return draw;
}

// Readings of 5 and 6 characters for 8 kana give a surplus of 3: the head takes 3 characters of
// the last reading, which keeps 3, and 5 + 3 make the 8.
TOvershootCut CutOvershoot(const std::vector<std::u16string>& readings, int neededKana) {
  long long total = 0;
  for (const auto& reading : readings) total += CharCount(reading);
  const long long surplus = total - neededKana;
  if (surplus < 0) throw std::invalid_argument("the readings hold fewer kana than the board needs");
  TOvershootCut cut{u"", readings};
  if (surplus == 0) return cut;
  std::u16string& last = cut.LayList.back();
  // DrawProverbs stops at the first proverb that reaches neededKana, so its draws pass this test
  // when the readings have the lengths it was told.
  if (surplus >= CharCount(last))
    throw std::invalid_argument("the readings cover the board without their last one");
  const int s = static_cast<int>(surplus);
  cut.Head = CharsLeft(last, s);
  last = CharsFrom(last, s);
  return cut;
}

std::vector<TCellPos> LayKana(TBoard& map, int nn, const std::vector<std::u16string>& layList,
                              IRandom& random) {
  if (!BoardFits(map, nn)) throw std::invalid_argument("the board is smaller than nn x nn");
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c)
      if (!map[r][c].Moji.empty()) throw std::invalid_argument("the board still holds kana");
  std::vector<std::vector<std::u16string>> entries;
  entries.reserve(layList.size());
  long long total = 0;
  for (const auto& entry : layList) {
    entries.push_back(SplitChars(entry));
    total += static_cast<long long>(entries.back().size());
  }
  // On a 3 x 3 board 8 kana are the most: one leaf must stay free for the snail.
  if (total > static_cast<long long>(nn) * nn - 1)
    throw std::invalid_argument("more kana than the board has leaves less one");

  std::vector<TCellPos> cells;
  cells.reserve(static_cast<size_t>(total));
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& chars = entries[i];
    // Entries "ab" and "cd" are laid b, a, d, c. Eaten in reverse they give c, d, a, b, so each
    // entry comes off in reading order.
    for (int k = static_cast<int>(chars.size()); k >= 1; --k) {
      // A fitting leaf exists at each turn: the kana-free leaves are one piece of at least two,
      // and such a piece has a leaf that can go without splitting the rest. The loop ends once the
      // source hits on one.
      for (;;) {
        const int row = Draw(random, nn);
        const int col = Draw(random, nn);
        TMap& leaf = map[row][col];
        if (!leaf.Moji.empty()) continue;
        // Set before the test because the new kana has to count as a wall in it; a refused leaf is
        // cleared again below.
        leaf.Moji = chars[k - 1];
        // The snail must be able to stand next to this kana: take the first kana-free
        // neighbour and require that the kana-free area stays one piece around it.
        int nr = -1, nc = -1;
        if (row >= 1 && map[row - 1][col].Moji.empty()) {
          nr = row - 1, nc = col;
        } else if (row <= nn - 2 && map[row + 1][col].Moji.empty()) {
          nr = row + 1, nc = col;
        } else if (col >= 1 && map[row][col - 1].Moji.empty()) {
          nr = row, nc = col - 1;
        } else if (col <= nn - 2 && map[row][col + 1].Moji.empty()) {
          nr = row, nc = col + 1;
        }
        // One neighbour is enough: if the kana-free leaves are one piece, all of them can be
        // reached from whichever is taken.
        if (nr >= 0 && StaysConnected(map, nn, nr, nc)) {
          leaf.OldMondaiNo = static_cast<int32_t>(i);
          leaf.OldMojiNo = k;
          cells.push_back({row, col});
          break;
        }
        leaf.Moji.clear();
      }
    }
  }
  return cells;
}

std::vector<TCellPos> FindBlinkLeaves(const TBoard& map, int nn, int32_t lastSlot) {
  std::vector<TCellPos> cells;
  if (!BoardFits(map, nn)) return cells;
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c) {
      const TMap& leaf = map[r][c];
      // LayKana writes the numbers only where a kana stays, so a leaf without one may hold old
      // numbers: hence the Moji test. The numbers count within the lay list, so after a cut 1 and
      // 2 are the first characters behind the head.
      if (!leaf.Moji.empty() && leaf.OldMondaiNo == lastSlot &&
          (leaf.OldMojiNo == 1 || leaf.OldMojiNo == 2))
        cells.push_back({r, c});
    }
  return cells;
}

std::optional<TCellPos> FindEmptyLeaf(const TBoard& map, int nn) {
  if (!BoardFits(map, nn)) return std::nullopt;
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c)
      if (map[r][c].Moji.empty()) return TCellPos{r, c};
  return std::nullopt;
}

}  // namespace numabe
