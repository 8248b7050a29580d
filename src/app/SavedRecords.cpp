// Start-up read of both levels' saved records: the high score and the sound setting.
#include <algorithm>

#include "app/Unit1.h"
#include "store/FileSystem.h"
#include "store/RecordLayout.h"

namespace numabe {

namespace {

enum class RecordRead { Missing, Read, Damaged };

// Reads the whole record into rec, or leaves rec untouched when the file is missing or not a record's size.
RecordRead ReadRecordFile(const std::string& path, TDataRec& rec) {
  const std::optional<std::string> bytes = ReadFileBytes(path, kRecordSize + 1);
  if (!bytes) return RecordRead::Missing;
  if (bytes->size() != kRecordSize) return RecordRead::Damaged;
  TRecordImage image;
  std::copy(bytes->begin(), bytes->end(), image.begin());
  rec = Unpack(image);
  return RecordRead::Read;
}

}  // namespace

void TForm1::ReadSavedRecords() {
  bool damaged = false;
  switch (ReadRecordFile(DataFile("record_easy.dat"), DataRec_Easy)) {
    case RecordRead::Read:
      HighScore = DataRec_Easy.HighScore;
      LblHighScore->SetText(u"最高得点:" + ZeroPad(HighScore, 6));
      CheckBoxSound->SetChecked(DataRec_Easy.IsSound);
      break;
    case RecordRead::Damaged: damaged = true; break;
    case RecordRead::Missing: break;
  }
  switch (ReadRecordFile(DataFile("record_hard.dat"), DataRec_Hard)) {
    case RecordRead::Read:
      if (DataRec_Hard.HighScore > HighScore) {
        HighScore = DataRec_Hard.HighScore;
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
