// Saving the game of one level: its record file and its settings file, replaced together or not at all.
#include <algorithm>

#include "app/Unit1.h"
#include "store/FileSystem.h"
#include "store/IniText.h"
#include "store/SaveJournal.h"
#include "store/SavedGame.h"
#include "store/SetteiFile.h"
#include "text/Cp932.h"

namespace numabe {

std::string TForm1::RecordFile(Level level) const { return DataFile(RecordFileName(level)); }

std::string TForm1::SetteiFile(Level level) const { return DataFile(SetteiFileName(level)); }

TIniText TForm1::ReadSettei(Level level) const {
  // A settings file that cannot be read or decoded counts as missing: every text reads as empty.
  return ReadSetteiIfReadable(level).value_or(TIniText());
}

std::optional<TIniText> TForm1::ReadSetteiIfReadable(Level level) const {
  try {
    if (auto bytes = ReadSavedFile(SetteiFile(level))) return TIniText::Parse(*bytes);
    return TIniText();
  } catch (const FileError&) {
  } catch (const cp932::CodecError&) {
  }
  return std::nullopt;
}

TDataRec TForm1::RecordOfGame(Level level) const {
  // Cells outside the board keep what the level's buffer held.
  TDataRec rec = RecordOfState(*this, level == Level::Easy ? DataRec_Easy : DataRec_Hard);
  rec.IsEasy = level == Level::Easy;
  rec.IsSound = CheckBoxSound->Checked();
  // A kana in flight still lies on the snail's leaf. An eaten one has not reached the answer field,
  // so the move is saved as not made yet; one flying home after an undo is saved as home. Either
  // way the snail is saved on the leaf it came from, ready for the next move.
  if (FlyingLeaf >= 0 && FlyingLeaf == LeafIndex(Mushi.Tate, Mushi.Yoko)) {
    rec.Mushi.Tate = Mushi.OldTate;
    rec.Mushi.Yoko = Mushi.OldYoko;
    rec.Mushi.Ido = true;
    if (MojiBack) {
      rec.LeafMojiCount += 1;
      rec.YarinaoshiCount += 1;
    }
  }
  return rec;
}

TSetteiContent TForm1::SetteiOfGame() const {
  TSetteiContent content{KaitoranHyojiBun, OldKaitoranHyojiBun, {}};
  for (int32_t k = 0; k < std::min(MondaiCount, kMondaiSlots); ++k) {
    const int32_t i = MondaiNo[k] - (kCatalogueSize + 1);
    if (i < 0) continue;
    // A number past the list cannot come from a draw; its entry is written empty, so a load refuses it.
    const bool known = i < TuikaJukugos && i < static_cast<int32_t>(std::min(TuikaJukugo.size(), TuikaYomi.size()));
    content.tuika.push_back(TTuikaSlot{k, known ? TuikaJukugo[i] : u"", known ? TuikaYomi[i] : u""});
  }
  return content;
}

// A failure of either file is told once and leaves both files as they were; IsSaved is set either
// way, so a close or a level switch goes on.
void TForm1::SaveGame(Level level) {
  // A file refused at start-up may still be recovered by hand: it is never saved over.
  if (!MoveRefusedFilesAside(level)) {
    services_.dialogs.ShowMessage(kSaveFailedMessage);
    IsSaved = true;
    return;
  }
  // Both files are made in memory first, then replaced as one save: a kill at any moment leaves a
  // pair that belongs together for the next start.
  try {
    const TRecordImage image = Pack(RecordOfGame(level));
    const std::string settei = SaveSettei(ReadSettei(level), SetteiOfGame());
    ReplaceFilesAsOne({{RecordFile(level), std::string(image.begin(), image.end())}, {SetteiFile(level), settei}},
                      DataFile(JournalFileName(level)), services_.files);
    // The level's own save now stands on disk, in place of what its old journal held.
    std::erase_if(UnfinishedSaves_, [&](const TFileContent& f) {
      return f.file == std::filesystem::path(RecordFile(level)).lexically_normal() ||
             f.file == std::filesystem::path(SetteiFile(level)).lexically_normal();
    });
  } catch (const FileError&) {
    services_.dialogs.ShowMessage(kSaveFailedMessage);
  } catch (const cp932::CodecError&) {
    services_.dialogs.ShowMessage(kSaveFailedMessage);
  }
  IsSaved = true;
}

}  // namespace numabe
