// Writes the record fuzzer's seed files: sound saved games packed as the game writes them, one of
// them followed by its level's settings file. Run by hand: make_fuzz_seeds fuzz/corpus/fuzz_record
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/Catalogue.h"
#include "store/IniText.h"
#include "store/RecordCheck.h"
#include "store/RecordLayout.h"
#include "store/SetteiFile.h"

using namespace numabe;

namespace {

// Lays slot/position pairs on the board row by row; -1 marks the snail's start leaf.
void Lay(TDataRec& rec, const int32_t (*slot)[9], const int32_t (*pos)[9]) {
  for (int r = 0; r < rec.NN; ++r)
    for (int c = 0; c < rec.NN; ++c)
      rec.RecordMap[r][c] = TSavedCell{slot[r][c] < 0 ? -1 : pos[r][c], slot[r][c], pos[r][c], false};
}

// The title board saved before the first question: every leaf bare.
TDataRec TitleBoard() {
  TDataRec rec;
  rec.NN = 3;
  rec.LeafCount = 9;
  rec.MondaiCount = 1;
  rec.OldKaitoranMojiCount = 1;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rec.RecordMap[r][c] = TSavedCell{-1, r == 0 && c == 0 ? -1 : 0, r * 3 + c, false};
  rec.IsEasy = true;
  return rec;
}

// A 3 x 3 question of proverb 2 (9 kana, the first one in the answer field), two kana eaten.
TDataRec SmallQuestion() {
  TDataRec rec;
  rec.SeikaiCount = 2;
  rec.FuseikaiCount = 1;
  rec.NN = 3;
  rec.LeafCount = 9;
  rec.ShutudaiSumi[2] = true;
  rec.ShutudaiCount = 1;
  rec.MondaiCount = 1;
  rec.MondaiNo[0] = 2;
  rec.OldKaitoranMojiCount = 1;
  // Laid so that the example playback can eat it: each kana touches the ones eaten before it.
  const int32_t slot[9][9] = {{0, 0, 0}, {0, 0, 0}, {0, 0, -1}};
  const int32_t pos[9][9] = {{8, 7, 6}, {3, 4, 5}, {2, 1, 0}};
  Lay(rec, slot, pos);
  rec.RecordMap[2][1].MojiMarker = -1;
  rec.RecordMap[2][0].MojiMarker = -1;
  rec.LeafMojiCount = 6;
  rec.Mushi = TMushi{2, 0, 2, 1, 1, true};
  rec.SeikaiSumiBunNo = -1;
  rec.UseHintCount = 1;
  rec.Score = 1500;
  rec.HighScore = 4000;
  rec.IsEasy = true;
  rec.IsSound = true;
  return rec;
}

// A 4 x 4 question of proverb 7 (13 kana) and an extra proverb of 6 kana whose first 4 stand in the
// answer field; the settings file brings the extra proverb.
TDataRec QuestionWithExtra() {
  TDataRec rec;
  rec.SeikaiCount = 6;
  rec.NN = 4;
  rec.LeafCount = 16;
  rec.ShutudaiSumi[7] = true;
  rec.ShutudaiCount = 1;
  rec.MondaiCount = 2;
  rec.MondaiNo[0] = 7;
  rec.MondaiNo[1] = 167;
  rec.OldKaitoranMojiCount = 4;
  const int32_t slot[9][9] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 1, -1}};
  const int32_t pos[9][9] = {{10, 11, 12, 13}, {9, 8, 7, 6}, {2, 3, 4, 5}, {1, 2, 1, 0}};
  Lay(rec, slot, pos);
  rec.LeafMojiCount = 15;
  rec.Mushi = TMushi{3, 3, 3, 3, 0, true};
  rec.SeikaiSumiBunNo = -1;
  rec.Score = 9000;
  rec.OldScore = 8000;
  return rec;
}

std::string Settei() {
  return SaveSettei(TIniText(), TSetteiContent{u"ねこにこ", u"ねこにこ", {{1, u"猫に小判", u"ねこにこばん"}}});
}

// Writes a seed that the record check takes, so the fuzzer starts from loadable games.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  const std::string_view record = std::string_view(bytes).substr(0, kRecordSize);
  const TIniText settei = TIniText::Parse(std::string_view(bytes).substr(record.size()));
  const TRecordReadings readings{
      [](int32_t n) { return std::u16string(BuiltInCatalogue()[n - 1].Q); },
      [&settei](int32_t slot) -> std::optional<std::u16string> {
        const std::u16string yomi = settei.ReadString(settei::kTuikaMondai, settei::YomiKey(slot));
        if (yomi.empty()) return std::nullopt;
        return yomi;
      }};
  const TRecordVerdict verdict = CheckRecordFile(record, readings);
  if (!verdict.record) {
    std::fprintf(stderr, "%s is refused: %s\n", file.c_str(), verdict.refusal.c_str());
    std::exit(1);
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string Bytes(const TDataRec& rec) {
  const TRecordImage image = Pack(rec);
  return std::string(image.begin(), image.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  Write(folder / "title_board.dat", Bytes(TitleBoard()));
  Write(folder / "small_question.dat", Bytes(SmallQuestion()));
  Write(folder / "question_with_extra.dat", Bytes(QuestionWithExtra()) + Settei());
  return 0;
}
