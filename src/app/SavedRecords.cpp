// Start-up read of both levels' saved records: the high score and the sound setting.
#include <fstream>

#include "app/Unit1.h"
#include "store/RecordLayout.h"

namespace numabe {

namespace {

enum class RecordRead { Missing, Read, Damaged };

// Reads the whole record into rec, or leaves rec untouched when the file is missing or too short.
RecordRead ReadRecordFile(const std::string& path, TDataRec& rec) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return RecordRead::Missing;
  TDataRec buffer{};
  in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
  if (in.gcount() != static_cast<std::streamsize>(buffer.size())) return RecordRead::Damaged;
  rec = buffer;
  return RecordRead::Read;
}

}  // namespace

void TForm1::ReadSavedRecords() {
  bool damaged = false;
  switch (ReadRecordFile(DataFile("record_easy.dat"), DataRec_Easy)) {
    case RecordRead::Read:
      HighScore = record::Int32At(DataRec_Easy, record::kHighScore);
      LblHighScore->SetText(u"最高得点:" + ZeroPad(HighScore, 6));
      CheckBoxSound->SetChecked(record::FlagAt(DataRec_Easy, record::kIsSound));
      break;
    case RecordRead::Damaged: damaged = true; break;
    case RecordRead::Missing: break;
  }
  switch (ReadRecordFile(DataFile("record_hard.dat"), DataRec_Hard)) {
    case RecordRead::Read:
      if (record::Int32At(DataRec_Hard, record::kHighScore) > HighScore) {
        HighScore = record::Int32At(DataRec_Hard, record::kHighScore);
        LblHighScore->SetText(u"最高得点:" + ZeroPad(HighScore, 6));
      }
      break;
    case RecordRead::Damaged: damaged = true; break;
    case RecordRead::Missing: break;
  }
  // A cut-off record is kept on disk untouched; the game starts as if it were not there.
  if (damaged) services_.dialogs.ShowMessage(u"保存されたゲームの記録が壊れているため、読み込みませんでした。");
}

}  // namespace numabe
