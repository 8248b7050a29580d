// Which saved-game records are refused before a load could read outside the board or the question list.
#include "store/RecordCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "text/Utf.h"

namespace numabe {
namespace {

// Readings by number: catalogue proverb n reads as its first n % 4 + 5 kana of this row.
const std::u16string kKana = u"あいうえおかきくけ";
// The result is five to eight kana for n from 0 up, inside the nine of the row: proverb 4 gives 4
// % 4 + 5 = 5, あいうえお, and proverb 7 gives eight.
std::u16string CatalogueReading(int32_t n) { return kKana.substr(0, n % 4 + 5); }

// Holds a record together with the extra readings it depends on, so that a test can damage either
// one and then ask Refusal() for the verdict.
struct Fixture {
  TDataRec rec;
  std::map<int32_t, std::u16string> extra;  // readings the settings file brings, by slot

  // The slot lookup captures this, so the result must not outlive the fixture. A slot missing from
  // the map gives nullopt, which is distinct from a slot present with an empty reading; the
  // refusal table tries both.
  TRecordReadings Readings() const {
    return {CatalogueReading, [this](int32_t slot) -> std::optional<std::u16string> {
              auto it = extra.find(slot);
              if (it == extra.end()) return std::nullopt;
              return it->second;
            }};
  }
  std::optional<std::string> Refusal() const { return RecordRefusal(rec, Readings()); }
};

// A 3 x 3 board in play: catalogue proverb 4 (5 kana) in slot 0 and an extra proverb of 6 kana
// in slot 1 whose first 3 kana stand in the answer field; two kana eaten, the snail on the last.
//   slot/pos:  (0,5) (0,4) (0,3)
//              (1,3) (0,1) (0,2)
//              (1,2) (1,1) snail start
Fixture SoundGame() {
  Fixture f;
  TDataRec& r = f.rec;
  r.SeikaiCount = 7;
  r.NN = 3;
  r.LeafCount = 9;
  // Two marks are set, so ShutudaiCount has to be 2; a different count is refused. Proverb 4 is in
  // play, 90 is a mark besides it.
  r.ShutudaiSumi[4] = r.ShutudaiSumi[90] = true;
  r.ShutudaiCount = 2;
  r.MondaiCount = 2;
  r.MondaiNo[0] = 4;
  // The reading of this slot comes from extra[1], found by slot and not by this number.
  r.MondaiNo[1] = 170;
  f.extra[1] = u"さしすせそた";
  // Three of the six kana are already in the answer field, so slot 1 lays just its last three,
  // せそた, as places 1 to 3. With the five kana of slot 0 and the start leaf that fills the nine
  // leaves.
  r.OldKaitoranMojiCount = 3;
  r.LeafMojiCount = 6;
  r.SeikaiSumiBunNo = -1;
  // Followed from the start, the leaves make one unbroken path: (2,2), then slot 1 over (2,1),
  // (2,0), (1,0), then slot 0 over (1,1), (1,2), (0,2), (0,1), (0,0). The last slot is laid
  // nearest the snail. Changing a cell can break this path and bring a refusal from the example
  // playback.
  const int32_t slot[3][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, -1}};
  const int32_t pos[3][3] = {{5, 4, 3}, {3, 1, 2}, {2, 1, 0}};
  // Each marker starts equal to the kana's place in its slot, which means not eaten. The lines
  // after the loop set -1 on the two eaten leaves and on the start leaf, whose slot is also -1.
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) r.RecordMap[row][c] = TSavedCell{pos[row][c], slot[row][c], pos[row][c], false};
  r.RecordMap[2][1].MojiMarker = -1;  // eaten
  r.RecordMap[2][0].MojiMarker = -1;  // eaten; the snail stands here
  r.RecordMap[2][2].MojiMarker = -1;  // the snail's start
  // The snail is on (2,0) and came from (2,1), which agrees with せ eaten before そ.
  r.Mushi = TMushi{2, 0, 2, 1, 1, true};
  return f;
}

// The title board saved before the first question: no proverb numbers and every leaf eaten.
Fixture TitleBoard() {
  Fixture f;
  TDataRec& r = f.rec;
  r.NN = 3;
  r.LeafCount = 9;
  r.MondaiCount = 1;
  r.OldKaitoranMojiCount = 1;
  r.SeikaiSumiBunNo = 0;
  // pos runs from 1 to 9 over the leaves, each with marker -1 and slot 0, although MondaiNo[0] is
  // still 0. Such a record is accepted because no kana is left that would need a reading.
  int pos = 1;
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) r.RecordMap[row][c] = TSavedCell{-1, 0, pos++, false};
  // One leaf has to be the start, marked by slot -1; it keeps its pos of 1.
  r.RecordMap[0][0].OldMondaiNo = -1;
  return f;
}

TEST(RecordCheck, AGameInPlayIsTaken) { EXPECT_EQ(SoundGame().Refusal(), std::nullopt); }

TEST(RecordCheck, TheTitleBoardSavedBeforeTheFirstQuestionIsTaken) { EXPECT_EQ(TitleBoard().Refusal(), std::nullopt); }

// RecordMap has room for 9 x 9 cells whatever the board size, so a 3 x 3 game can carry leftovers
// from a larger one. Values that would be refused on the board must not matter at (3,0) and (8,8).
TEST(RecordCheck, CellsOutsideTheBoardAreNotLookedAt) {
  Fixture f = SoundGame();
  f.rec.RecordMap[3][0] = TSavedCell{99, 99, 99, true};
  f.rec.RecordMap[8][8] = TSavedCell{5, -7, -7, true};
  EXPECT_EQ(f.Refusal(), std::nullopt);
}

TEST(RecordCheck, AnExtraProverbIsTakenWhateverItsOldNumber) {
  Fixture f = SoundGame();
  f.rec.MondaiNo[1] = 100000;
  EXPECT_EQ(f.Refusal(), std::nullopt);
}

// One row of the table: damage spoils a sound fixture, and field is the text with which the
// refusal must begin.
struct RefusalCase {
  const char* name;
  std::function<void(Fixture&)> damage;
  const char* field;  // the refusal names it first
};

// Adds nothing of its own; TEST_P needs a class that carries the parameter type.
class RecordRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RecordRefusals, NamesTheFieldAtFault) {
  Fixture f = SoundGame();
  // Damage goes onto a fresh sound game, so what is refused comes from this row and not from an
  // earlier one.
  GetParam().damage(f);
  const std::optional<std::string> why = f.Refusal();
  ASSERT_TRUE(why.has_value());
  // rfind with position 0 can match at the start alone, so this is a prefix test: the field must
  // come first, and the rest of the message is free.
  EXPECT_EQ(why->rfind(GetParam().field, 0), 0u) << *why;
}

// Some rows change two fields so that the named one is at fault: NN 12 goes with 144 leaves, and
// six in a row goes with six incorrect in total. GameOver has to agree with exactly five in a row,
// hence a row for each side. Place 4 in cell (1,0) is within the six-kana reading but beyond the
// three kana laid. Place 4 in cell (0,0) is already held by (0,1).
const RefusalCase kRefusals[] = {
    {"BoardTooLarge", [](Fixture& f) { f.rec.NN = 12; f.rec.LeafCount = 144; }, "NN"},
    {"BoardTooSmall", [](Fixture& f) { f.rec.NN = 2; f.rec.LeafCount = 4; }, "NN"},
    {"NoBoard", [](Fixture& f) { f.rec = TDataRec{}; }, "NN"},
    {"LeafCountNotSquare", [](Fixture& f) { f.rec.LeafCount = 10; }, "LeafCount"},
    {"TooManyProverbs", [](Fixture& f) { f.rec.MondaiCount = 21; }, "MondaiCount"},
    {"NegativeProverbCount", [](Fixture& f) { f.rec.MondaiCount = -1; }, "MondaiCount"},
    {"ProverbZeroInPlay", [](Fixture& f) { f.rec.MondaiNo[0] = 0; }, "MondaiNo[0]"},
    {"NegativeProverbNumber", [](Fixture& f) { f.rec.MondaiNo[0] = -3; }, "MondaiNo[0]"},
    {"ExtraProverbTheSettingsDoNotBring", [](Fixture& f) { f.extra.clear(); }, "MondaiNo[1]"},
    {"ExtraProverbWithoutReading", [](Fixture& f) { f.extra[1].clear(); }, "MondaiNo[1]"},
    {"NumberBeyondTheQuestion", [](Fixture& f) { f.rec.MondaiNo[5] = 9; }, "MondaiNo[5]"},
    {"SnailOffTheBoard", [](Fixture& f) { f.rec.Mushi.Tate = 3; }, "Mushi.Tate"},
    {"SnailLeftOfTheBoard", [](Fixture& f) { f.rec.Mushi.Yoko = -1; }, "Mushi.Yoko"},
    {"UndoLeafOffTheBoard", [](Fixture& f) { f.rec.Mushi.OldYoko = 9; }, "Mushi.OldYoko"},
    {"CellSlotBeyondTheQuestion", [](Fixture& f) { f.rec.RecordMap[0][0].OldMondaiNo = 2; }, "cell (0,0)"},
    {"CellSlotBelowTheSnailMark", [](Fixture& f) { f.rec.RecordMap[0][1].OldMondaiNo = -2; }, "cell (0,1)"},
    {"KanaPastTheEndOfItsReading", [](Fixture& f) { f.rec.RecordMap[0][0].OldMojiNo = 6; }, "cell (0,0)"},
    {"KanaPastTheLaidPartOfTheLastProverb", [](Fixture& f) { f.rec.RecordMap[1][0].OldMojiNo = 4; }, "cell (1,0)"},
    {"EatenCellPastItsReading", [](Fixture& f) { f.rec.RecordMap[2][0].OldMojiNo = 9; }, "cell (2,0)"},
    {"KanaPositionZero", [](Fixture& f) { f.rec.RecordMap[0][2].OldMojiNo = 0; }, "cell (0,2)"},
    {"KanaWithoutSlot", [](Fixture& f) { f.rec.RecordMap[2][2].MojiMarker = 1; }, "cell (2,2)"},
    {"AnswerFieldHoldsTheWholeLastProverb", [](Fixture& f) { f.rec.OldKaitoranMojiCount = 6; }, "OldKaitoranMojiCount"},
    {"LastAnsweredSlotBeyondTheQuestion", [](Fixture& f) { f.rec.SeikaiSumiBunNo = 2; }, "SeikaiSumiBunNo"},
    {"UsedMarksMiscounted", [](Fixture& f) { f.rec.ShutudaiCount = 3; }, "ShutudaiCount"},
    {"MoreSolvedThanTheGenius", [](Fixture& f) { f.rec.SeikaiCount = 36; }, "SeikaiCount"},
    {"NegativeSolved", [](Fixture& f) { f.rec.SeikaiCount = -1; }, "SeikaiCount"},
    {"NegativeIncorrect", [](Fixture& f) { f.rec.FuseikaiCount = -1; }, "FuseikaiCount"},
    {"NegativeInARow", [](Fixture& f) { f.rec.RenzokuFuseikaiCount = -2; }, "RenzokuFuseikaiCount"},
    {"NegativeHints", [](Fixture& f) { f.rec.UseHintCount = -1; }, "UseHintCount"},
    {"NegativeUndos", [](Fixture& f) { f.rec.YarinaoshiCount = -1; }, "YarinaoshiCount"},
    {"NegativeScore", [](Fixture& f) { f.rec.Score = -10; }, "Score"},
    {"NegativeHighScore", [](Fixture& f) { f.rec.HighScore = INT32_MIN; }, "HighScore"},
    {"MoreThanFiveInARow", [](Fixture& f) { f.rec.FuseikaiCount = f.rec.RenzokuFuseikaiCount = 6; }, "RenzokuFuseikaiCount"},
    {"GameOverWithoutFiveInARow", [](Fixture& f) { f.rec.GameOver = true; }, "GameOver"},
    {"FiveInARowWithoutGameOver", [](Fixture& f) { f.rec.FuseikaiCount = f.rec.RenzokuFuseikaiCount = 5; }, "GameOver"},
    {"FewerIncorrectThanInARow", [](Fixture& f) { f.rec.RenzokuFuseikaiCount = 2; }, "FuseikaiCount"},
    {"MoreProverbsAnsweredThanPosed", [](Fixture& f) { f.rec.SeikaiBunCount = 3; }, "SeikaiBunCount"},
    {"SnailOnAKana", [](Fixture& f) { f.rec.Mushi.Tate = f.rec.Mushi.Yoko = 0; }, "the snail stands on a kana"},
    {"EmptyLeavesApart", [](Fixture& f) { f.rec.RecordMap[0][0].MojiMarker = -1; }, "the empty leaves"},
    {"TwoKanaInOnePlaceOfTheirProverb", [](Fixture& f) { f.rec.RecordMap[0][0].OldMojiNo = 4; }, "the example playback"},
    {"TwoStartLeaves", [](Fixture& f) { f.rec.RecordMap[2][1].OldMondaiNo = -1; }, "the board has more than one start"},
    {"NoWayToTheFirstKana", [](Fixture& f) {
       // The swap sends the first kana of slot 1 to the far corner (0,0) and the fifth kana of
       // slot 0 to (2,1). The two markers are then set again, so that the eaten leaves still join
       // and the snail still stands on one of them. What remains wrong is the route: the start
       // leaf (2,2) no longer touches the first kana to be eaten.
       std::swap(f.rec.RecordMap[2][1], f.rec.RecordMap[0][0]);
       f.rec.RecordMap[2][1].MojiMarker = -1;
       f.rec.RecordMap[0][0].MojiMarker = 1;
     }, "the example playback"},};

// The row name becomes the last part of the test name, so GoogleTest requires names that are
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, RecordRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Marker 5 matches the pos of the middle leaf, so the marker itself is plausible; but a kana left
// in slot 0 needs a reading, and the slot has no proverb. The refusal names the cell here, not
// MondaiNo[0].
TEST(RecordCheck, ATitleBoardWithAKanaLeftIsRefused) {
  Fixture f = TitleBoard();
  f.rec.RecordMap[1][1].MojiMarker = 5;
  ASSERT_TRUE(f.Refusal().has_value());
  EXPECT_EQ(f.Refusal()->rfind("cell (1,1)", 0), 0u);
}

TEST(RecordCheck, AShorterFileIsRefusedAndALongerOneIsReadAsItsFirst1668Bytes) {
  const Fixture f = SoundGame();
  const TRecordImage image = Pack(f.rec);
  const std::string bytes(image.begin(), image.end());
  // 1667 is one byte short of a whole record and 0 is an empty file. Both must give a refusal that
  // speaks of bytes, not a record filled up with zeros.
  for (std::size_t size : {0u, 5u, 1000u, 1667u}) {
    const TRecordVerdict v = CheckRecordFile(bytes.substr(0, size), f.Readings());
    EXPECT_FALSE(v.record.has_value()) << size;
    EXPECT_NE(v.refusal.find("bytes"), std::string::npos) << v.refusal;
  }
  // The 500 extra bytes are 0xFF, so if they leaked into the record the comparison below would
  // show it.
  const TRecordVerdict longer = CheckRecordFile(bytes + std::string(500, '\xFF'), f.Readings());
  ASSERT_TRUE(longer.record.has_value()) << longer.refusal;
  EXPECT_EQ(*longer.record, f.rec);
}

// The fixture's true count is 6: eight kana laid less two eaten. Wrong and even negative values
// are still accepted, so code that uses a loaded record cannot take LeafMojiCount as checked.
TEST(RecordCheck, TheKanaCountIsNotJudged) {
  for (int32_t count : {-40, -3, 0, 3, 9, 1000}) {
    Fixture f = SoundGame();
    f.rec.LeafMojiCount = count;
    EXPECT_EQ(f.Refusal(), std::nullopt) << count;
  }
}

TEST(RecordCheck, ASaveMadeWhileAKanaFlewIsMendedToTheMoveNotMade) {
  Fixture f = SoundGame();
  // The snail stands on the kana it is eating; it came from the leaf eaten before.
  f.rec.Mushi = TMushi{1, 0, 2, 0, 0, false};
  const TRecordImage image = Pack(f.rec);
  const TRecordVerdict v = CheckRecordFile(std::string(image.begin(), image.end()), f.Readings());
  ASSERT_TRUE(v.record.has_value()) << v.refusal;
  EXPECT_EQ((TCellPos{v.record->Mushi.Tate, v.record->Mushi.Yoko}), (TCellPos{2, 0}));
}

TEST(RecordCheck, ASoundFileGivesItsRecord) {
  const Fixture f = SoundGame();
  const TRecordImage image = Pack(f.rec);
  const TRecordVerdict v = CheckRecordFile(std::string(image.begin(), image.end()), f.Readings());
  ASSERT_TRUE(v.record.has_value()) << v.refusal;
  EXPECT_EQ(*v.record, f.rec);
  EXPECT_EQ(v.refusal, "");
}

// LeafCount stays at 9 and so no longer fits the board either, yet NN is the field reported. The
// value follows the name in the text.
TEST(RecordCheck, ADamagedFileIsRefusedWithTheFieldAtFault) {
  Fixture f = SoundGame();
  f.rec.NN = 12;
  const TRecordImage image = Pack(f.rec);
  const TRecordVerdict v = CheckRecordFile(std::string(image.begin(), image.end()), f.Readings());
  EXPECT_FALSE(v.record.has_value());
  EXPECT_EQ(v.refusal.rfind("NN 12", 0), 0u) << v.refusal;
}

// The answer field a record's board allows, and the undo it keeps: the fixture's answer field is the
// head "さしす" of slot 1 and its two eaten kana "せ" and "そ".
TSlotReadings ReadingsOfSoundGame() { return SlotReadingsOf(SoundGame().rec, SoundGame().Readings()); }

TEST(SavedQuestion, TheHeadAndTheAnswerFieldFollowTheRecord) {
  const Fixture f = SoundGame();
  const TSlotReadings reading = ReadingsOfSoundGame();
  // The head is the first OldKaitoranMojiCount kana of the last slot's reading: three of さしすせそた.
  EXPECT_EQ(SavedHead(f.rec, reading), u"さしす");
  // Nine leaves less the two eaten and the start leaf leave six.
  EXPECT_EQ(KanaOnSavedBoard(f.rec), 6);
  struct Case {
    std::u16string saved, loaded;
  };
  // A saved answer is kept if it is the head followed by exactly the eaten kana, in whatever
  // order. Otherwise it is built again from the head and the eaten kana in laid order, which is
  // why the last four rows all load as さしすせそ.
  const Case cases[] = {
      {u"さしすせそ", u"さしすせそ"},  // as saved
      {u"さしすそせ", u"さしすそせ"},  // the two kana eaten the other way round: the board cannot tell
      {u"", u"さしすせそ"},            // lost
      {u"さしすせ", u"さしすせそ"},    // a kana short
      {u"せそ", u"さしすせそ"},        // the head lost
      {u"さしすせそあ", u"さしすせそ"},  // a kana never eaten
  };
  for (const Case& c : cases) EXPECT_EQ(SavedAnswer(f.rec, reading, c.saved), c.loaded) << ToUtf8(c.saved);
}

TEST(SavedQuestion, AnAnswerOfAPlayerWhoLeftTheLaidOrderIsKeptWhenItHoldsTheEatenKana) {
  Fixture f = SoundGame();
  // Now あ, せ and そ are eaten, from two slots. Both saved orders hold the head and all three, so
  // they are kept as they are.
  f.rec.RecordMap[1][1].MojiMarker = -1;  // the first kana of slot 0 eaten before slot 1 was done
  f.rec.Mushi = TMushi{1, 1, 2, 1, 0, true};
  const TSlotReadings reading = ReadingsOfSoundGame();
  EXPECT_EQ(SavedAnswer(f.rec, reading, u"さしすあせそ"), u"さしすあせそ");
  EXPECT_EQ(SavedAnswer(f.rec, reading, u"さしすせそあ"), u"さしすせそあ");
  // Without the head the answer is rebuilt, and the result holds the head and the two eaten kana
  // of slot 1 but not the あ of slot 0.
  EXPECT_EQ(SavedAnswer(f.rec, reading, u"あせそ"), u"さしすせそ");
}

TEST(SavedQuestion, UndoIsKeptOnlyWhereItCanTakeTheLastKanaBack) {
  const TSlotReadings reading = ReadingsOfSoundGame();
  // Starts each check from a position where undo works: the moved kana's leaf (2,0) is where the
  // snail stands, and its kana そ ends the answer. The change then breaks or varies one condition,
  // so a false result points to that condition.
  auto undoable = [&](const std::function<void(Fixture&)>& change, const std::u16string& answer) {
    Fixture f = SoundGame();
    f.rec.YarinaoshiEnabled = true;
    f.rec.IdoMojiIchiTate = 2;
    f.rec.IdoMojiIchiYoko = 0;
    change(f);
    return UndoRestorable(f.rec, reading, answer);
  };
  EXPECT_TRUE(undoable([](Fixture&) {}, u"さしすせそ"));
  // The start leaf is empty too, so it is accepted as the place to go back to, although the snail
  // came from (2,1).
  EXPECT_TRUE(undoable([](Fixture& f) { f.rec.Mushi.OldTate = f.rec.Mushi.OldYoko = 2; }, u"さしすせそ"));
  EXPECT_FALSE(undoable([](Fixture& f) { f.rec.YarinaoshiEnabled = false; }, u"さしすせそ"));
  EXPECT_FALSE(undoable([](Fixture&) {}, u"さしすそせ"));  // the answer does not end with that kana
  // Leaf (2,1) was eaten, but the snail is not there and its kana せ is not the last of the answer.
  EXPECT_FALSE(undoable([](Fixture& f) { f.rec.IdoMojiIchiYoko = 1; }, u"さしすせそ"));
  // Leaf (0,0) still holds a kana, so the snail cannot be put back on it.
  EXPECT_FALSE(undoable([](Fixture& f) { f.rec.Mushi.OldTate = f.rec.Mushi.OldYoko = 0; }, u"さしすせそ"));
  EXPECT_FALSE(undoable([](Fixture& f) { f.rec.BunSeikai = true; }, u"さしすせそ"));
}

}  // namespace
}  // namespace numabe
