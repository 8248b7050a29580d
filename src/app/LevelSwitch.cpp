// Switching the level: the game of the level left is saved, the chosen level's saved game is offered.
#include "app/Unit1.h"

namespace numabe {

void TForm1::RadioButtonEasyChange(scene::Toggle&) {
  // During the title the buttons change alone; a load sets them itself.
  if (Title || GameLoading) return;
  const bool easy = RadioButtonEasy->Checked();
  IsSaved = false;
  SaveGame(easy ? u"Hard" : u"Easy");

  const std::u16string chosen = easy ? u"Easy" : u"Hard";
  TDataRec rec;
  switch (ReadRecordFile(chosen, rec)) {
    case RecordRead::Taken:
      if (services_.dialogs.Confirm(easy ? u"前回「やさしい」の続きからゲームを始めますか？"
                                         : u"前回「むずかしい」の続きからゲームを始めますか？")) {
        (easy ? DataRec_Easy : DataRec_Hard) = rec;
        GameLoading = true;
        LoadGame(chosen);
        GameLoading = false;
        return;
      }
      break;
    case RecordRead::Refused: {
      // Not offered; the file stays as it is until this level is saved. The player hears of it once.
      bool& told = easy ? RecordRefused_Easy : RecordRefused_Hard;
      if (!told) services_.dialogs.ShowMessage(kRecordRefusedMessage);
      told = true;
      break;
    }
    case RecordRead::Missing: break;
  }
  StartNewGame();
}

}  // namespace numabe
