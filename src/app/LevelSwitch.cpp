// Switching the level: the game of the level left is saved, the chosen level's saved game is offered.
#include "app/Unit1.h"

namespace numabe {

std::u16string TForm1::RecordRefusedMessage(bool easy, bool hard) {
  std::u16string levels;
  if (easy) levels = u"「やさしい」";
  if (easy && hard) levels += u"と";
  if (hard) levels += u"「むずかしい」";
  return u"保存された" + levels + u"のゲームの記録が壊れているため、読み込みませんでした。";
}

Level TForm1::LevelName() const { return RadioButtonEasy->Checked() ? Level::Easy : Level::Hard; }

void TForm1::RadioButtonEasyChange(scene::Toggle&) {
  // During the title the buttons change alone; a load sets them itself.
  if (Title || GameLoading) return;
  const bool easy = RadioButtonEasy->Checked();
  const Level chosen = easy ? Level::Easy : Level::Hard;
  // The level left is saved, unless only the title board stands there: its saved game is kept.
  // The chosen level's game is offered below, so the offer of the title end is answered.
  ResumeUnanswered = false;
  IsSaved = false;
  if (IsTitleBoard(*this)) {
    IsSaved = true;
  } else {
    SaveGame(easy ? Level::Hard : Level::Easy);
  }

  TDataRec rec;
  switch (ReadRecordFile(chosen, rec)) {
    case RecordRead::Taken:
      switch (services_.dialogs.Ask(easy ? u"前回「やさしい」の続きからゲームを始めますか？"
                                         : u"前回「むずかしい」の続きからゲームを始めますか？")) {
        case Answer::Yes:
          (easy ? DataRec_Easy : DataRec_Hard) = rec;
          GameLoading = true;
          LoadGame(chosen);
          GameLoading = false;
          return;
        case Answer::No: break;
        case Answer::Cancelled:
          // A question closed without an answer (Escape, the title bar) changes nothing: the level
          // left stays, with its game on the board (just saved) and its radio button checked again.
          GameLoading = true;
          (easy ? static_cast<scene::RadioButton*>(RadioButtonHard) : RadioButtonEasy)->SetChecked(true);
          GameLoading = false;
          return;
      }
      break;
    case RecordRead::Refused: {
      // Not offered; the file stays as it is until this level is saved. The player hears of it once.
      bool& told = easy ? RecordRefused_Easy : RecordRefused_Hard;
      if (!told) services_.dialogs.ShowMessage(RecordRefusedMessage(easy, !easy));
      told = true;
      break;
    }
    case RecordRead::Missing: break;
  }
  StartNewGame();
}

}  // namespace numabe
