// Posing a question, as pure steps: draw proverbs, cut the overshoot, lay the kana eatably.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Catalogue.h"
#include "services/Random.h"

namespace numabe {

// Proverb numbers 1..kCatalogueSize are the built-in catalogue, the numbers after them the extra
// proverbs.

// Length in characters of the reading of proverb number n (1..166+TuikaJukugos).
using ReadingLengthFn = std::function<int(int32_t proverbNo)>;

// Which proverbs this cycle of the catalogue has posed, with their counts. ShutudaiSumi is
// indexed by proverb number (size 167, element 0 unused); TuikaShutudaiSumi by n - 167 (one flag
// per extra proverb).
struct TUsedMarks {
  std::vector<bool> ShutudaiSumi = std::vector<bool>(kCatalogueSize + 1, false);
  int32_t ShutudaiCount = 0;
  std::vector<bool> TuikaShutudaiSumi;
  int32_t TuikaShutudaiCount = 0;

  // Proverb n (1..166+extras) has been posed in this cycle.
  bool IsUsed(int32_t n) const {
    return n <= kCatalogueSize ? ShutudaiSumi[n] : TuikaShutudaiSumi[n - kCatalogueSize - 1];
  }
  // Marks proverb n as posed and counts it.
  void MarkUsed(int32_t n) {
    if (n <= kCatalogueSize) {
      ShutudaiSumi[n] = true;
      ++ShutudaiCount;
    } else {
      TuikaShutudaiSumi[n - kCatalogueSize - 1] = true;
      ++TuikaShutudaiCount;
    }
  }
  bool operator==(const TUsedMarks&) const = default;
};

// No more than 10 proverbs of the whole catalogue are left unused
// (ShutudaiCount + TuikaShutudaiCount >= TuikaJukugos + 166 - 10).
bool FewUnused(const TUsedMarks& marks, int32_t tuikaJukugos);

// The catalogue reset run before every question: when FewUnused, the marks with every built-in
// mark cleared and, if there are extra proverbs, every extra mark, with their counts; otherwise
// the marks as they are.
TUsedMarks ResetUsedMarksIfFew(TUsedMarks marks, int32_t tuikaJukugos);

// The proverbs drawn for a question in draw order (the future MondaiNo slots), and the used marks
// after the draw.
struct TProverbDraw {
  std::vector<int32_t> Drawn;
  TUsedMarks Marks;
};

// Draws unused proverbs until their readings hold at least neededKana (LeafCount - 1)
// characters, marking each one used, and returns their numbers in draw order with the marks.
// Each draw is Uniform(166 + tuikaJukugos) + 1; a used number is drawn again.
// When every proverb is used before the board is covered, all marks are cleared, the proverbs
// already drawn for this question are marked (and counted) again, and the draw goes on: no
// proverb appears twice in one question, and the marks and counts stay those of the proverbs
// actually posed.
// Throws std::invalid_argument when the mark vectors are too short or the whole
// catalogue holds fewer than neededKana characters. The result can exceed the 20 MondaiNo slots
// only with readings shorter than the game ever accepts (five characters or more).
TProverbDraw DrawProverbs(int neededKana, const ReadingLengthFn& readingLength, int32_t tuikaJukugos,
                          TUsedMarks marks, IRandom& random);

// The drawn readings split into what goes to the answer field and what goes onto the board.
struct TOvershootCut {
  std::u16string Head;                  // first s characters of the last reading (s = surplus)
  std::vector<std::u16string> LayList;  // one entry per reading; the last one without its head
};

// Cuts the surplus s = (characters of all readings) - neededKana off the front of the last
// reading; with s = 0 the head is empty and the lay list is the readings as they are. The lay
// list then holds exactly neededKana characters (code points). The title board is
// CutOvershoot({u"ぬまべのとかげさん"}, 8).
// Throws std::invalid_argument when the readings hold fewer than neededKana characters, or
// when they cover it without their last reading (s >= its length).
TOvershootCut CutOvershoot(const std::vector<std::u16string>& readings, int neededKana);

// Lays every character of the lay list on the nn x nn board (map[row][column], which must be at
// least nn x nn with no kana on it), entry i in list order, each entry from its last character
// to its first (k = length .. 1): draws row then column (Uniform(nn) each) until a kana-free
// leaf is found whose first kana-free neighbour (up, down, left, right) exists and keeps every
// kana-free leaf connected with the new kana in place; then OldMondaiNo = i and OldMojiNo = k.
// The reverse of the returned placement order is an order in which the snail can eat the board.
// Empty marks are left scratched. Throws std::invalid_argument when the board is too small, not
// clear of kana, or would get fewer than one kana-free leaf.
std::vector<TCellPos> LayKana(TBoard& map, int nn, const std::vector<std::u16string>& layList,
                              IRandom& random);

// The leaves that blink from the start on the easy level: kana of the last slot
// (lastSlot = MondaiCount - 1) with OldMojiNo 1 or 2, row by row.
std::vector<TCellPos> FindBlinkLeaves(const TBoard& map, int nn, int32_t lastSlot);

// The first kana-free leaf, row by row: the snail's start after LayKana. None when every leaf
// holds a kana or the map is smaller than nn x nn.
std::optional<TCellPos> FindEmptyLeaf(const TBoard& map, int nn);

}  // namespace numabe
