// The levels' record files at start-up: a save cut short finished, the record check, the high score and sound setting, refused files moved aside.
#include <algorithm>

#include "app/Unit1.h"
#include "store/CarriedSet.h"
#include "store/RecordCheck.h"
#include "store/SaveJournal.h"
#include "store/TuikaMondaiFile.h"
#include "text/Utf.h"

namespace numabe {

TRecordReadings TForm1::RecordReadings(const TIniText& settei) const {
  // An extra proverb still in this run's list reads as it is now, another one as saved.
  return ReadingsWith([this](int32_t n) { return Q[n]; }, settei, TuikaJukugo, TuikaYomi);
}

std::optional<std::string> TForm1::SavedGameRefusal(const TDataRec& rec, const TIniText& settei) const {
  return RecordRefusal(rec, RecordReadings(settei));
}

std::optional<std::string> TForm1::ReadSavedFile(const std::string& file, std::size_t limit) const {
  const std::filesystem::path normal = std::filesystem::path(file).lexically_normal();
  for (const TFileContent& f : UnfinishedSaves_) {
    if (f.file == normal) return f.bytes.substr(0, std::min(limit, f.bytes.size()));
  }
  return services_.files.Read(file, limit);
}

TForm1::RecordRead TForm1::ReadRecordFile(Level level, TDataRec& rec) {
  std::optional<std::string> bytes;
  try {
    // The record is the file's first 1668 bytes; a longer file is read that far.
    bytes = ReadSavedFile(RecordFile(level), kRecordSize);
  } catch (const FileError&) {
    return RecordRead::Refused;
  }
  if (!bytes) return RecordRead::Missing;
  // A record whose settings file cannot be read or decoded cannot be judged with it, and a save
  // would replace that file: the pair is refused together, and both go aside before the next save.
  const std::optional<TIniText> settei = ReadSetteiIfReadable(level);
  if (!settei) return RecordRead::Refused;
  // The same check the record file gets everywhere: its first 1668 bytes, a snail caught on a kana
  // in flight put back, and the record judged against the level's settings file.
  TRecordVerdict verdict = CheckRecordFile(*bytes, RecordReadings(*settei));
  if (!verdict.record) return RecordRead::Refused;
  rec = std::move(*verdict.record);
  return RecordRead::Taken;
}

void TForm1::RecoverSavedFiles() {
  // A save killed after its journal was in place is finished first, so the records read next
  // belong with their settings files.
  for (Level level : {Level::Easy, Level::Hard}) {
    const std::string journal = DataFile(JournalFileName(level));
    const std::vector<std::string> pair{RecordFileName(level), SetteiFileName(level)};
    if (FinishJournal(journal, pair, services_.files) != JournalFinish::Failed) continue;
    // The folder refuses to take the pair now: the journal stays for the next start, and this one
    // reads the pair from it, never a new record beside an old settings file.
    if (auto files = UnfinishedJournal(journal, pair, services_.files)) {
      for (TFileContent& f : *files) UnfinishedSaves_.push_back({f.file.lexically_normal(), std::move(f.bytes)});
    }
  }
  // So is a carried set stored half-way.
  FinishJournal(DataFile(kCarryJournalFileName), CarriedFileNames(), services_.files);
  RemoveStaleTemporaries(ToUtf8(DataFolda),
                         {RecordFileName(Level::Easy), SetteiFileName(Level::Easy), JournalFileName(Level::Easy),
                          RecordFileName(Level::Hard), SetteiFileName(Level::Hard), JournalFileName(Level::Hard),
                          std::string(kCollectionFileName), kTuikaMondaiFileName, kCarryJournalFileName},
                         services_.files);
}

void TForm1::RefuseRecordFile(Level level) {
  (level == Level::Easy ? RecordRefused_Easy : RecordRefused_Hard) = true;
  std::string& suffix = level == Level::Easy ? AsideSuffix_Easy : AsideSuffix_Hard;
  if (!suffix.empty()) return;
  const std::string stamp = ".damaged-" + services_.files.TimeStamp();
  for (int n = 1; n < 100; ++n) {
    suffix = n == 1 ? stamp : stamp + "-" + std::to_string(n);
    if (!Occupied(RecordFile(level) + suffix) && !Occupied(SetteiFile(level) + suffix)) return;
  }
}

bool TForm1::Occupied(const std::string& file) const {
  // Something by that name is there when a read finds it or fails on it (a folder, say).
  try {
    return services_.files.Read(file, 0).has_value();
  } catch (const FileError&) {
    return true;
  }
}

bool TForm1::MoveRefusedFilesAside(Level level) {
  std::string& suffix = level == Level::Easy ? AsideSuffix_Easy : AsideSuffix_Hard;
  if (suffix.empty()) return true;
  try {
    // The settings file goes with its record: together they may still be read by hand.
    for (const std::string& file : {RecordFile(level), SetteiFile(level)}) {
      if (Occupied(file)) services_.files.Rename(file, file + suffix);
    }
  } catch (const FileError&) {
    return false;
  }
  suffix.clear();
  return true;
}

void TForm1::ReadSavedRecords() {
  // A refused file stays on disk untouched until its level is saved again, and is then moved aside;
  // the game starts as if it were not there, and the player is told once for both levels.
  switch (ReadRecordFile(Level::Easy, DataRec_Easy)) {
    case RecordRead::Taken:
      HighScore = DataRec_Easy.HighScore;
      RefreshStatus({.highScore = true});
      CheckBoxSound->SetChecked(DataRec_Easy.IsSound);
      break;
    case RecordRead::Refused: RefuseRecordFile(Level::Easy); break;
    case RecordRead::Missing: break;
  }
  switch (ReadRecordFile(Level::Hard, DataRec_Hard)) {
    case RecordRead::Taken:
      if (DataRec_Hard.HighScore > HighScore) {
        HighScore = DataRec_Hard.HighScore;
        RefreshStatus({.highScore = true});
      }
      break;
    case RecordRead::Refused: RefuseRecordFile(Level::Hard); break;
    case RecordRead::Missing: break;
  }
  if (RecordRefused_Easy || RecordRefused_Hard) services_.dialogs.ShowMessage(RecordRefusedMessage(RecordRefused_Easy, RecordRefused_Hard));
}

}  // namespace numabe
