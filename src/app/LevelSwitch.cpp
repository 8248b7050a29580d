// Switching the level: the game of the level left is saved, the chosen level's saved game is offered.
#include "app/Unit1.h"
#include "text/Utf.h"

namespace numabe {

std::u16string TForm1::RecordRefusedMessage(bool easy, bool hard, bool withAsides) const {
  std::u16string levels;
  std::u16string asides;
  auto add = [&](Level level, const std::u16string& name) {
    const std::string& suffix = level == Level::Easy ? AsideSuffix_Easy : AsideSuffix_Hard;
    if (!levels.empty()) levels += u"と";
    levels += name;
    if (suffix.empty() || !withAsides) return;
    if (!asides.empty()) asides += u"と";
    asides += u"「" + FromUtf8(RecordFileName(level) + suffix) + u"」";
  };
  if (easy) add(Level::Easy, u"「やさしい」");
  if (hard) add(Level::Hard, u"「むずかしい」");
  std::u16string text = u"保存された" + levels + u"のゲームの記録が壊れているため、読み込みませんでした。";
  if (!asides.empty()) {
    text += u"\n壊れた記録のファイルは消さずに、次に保存するときに名前を" + asides + u"に変えて、同じフォルダに残します。";
  }
  return text;
}

Level TForm1::LevelName() const { return RadioButtonEasy->Checked() ? Level::Easy : Level::Hard; }

void TForm1::RadioButtonEasyChange(scene::Toggle&) {
  const ShownOnReturn shown(*this);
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
    case RecordRead::Refused:
      // Not offered; the file is moved aside before this level's first save. The player hears of
      // a refused file once.
      if (!(easy ? RecordRefused_Easy : RecordRefused_Hard) || (easy ? AsideSuffix_Easy : AsideSuffix_Hard).empty()) {
        RefuseRecordFile(chosen);
        services_.dialogs.ShowMessage(RecordRefusedMessage(easy, !easy));
      }
      break;
    case RecordRead::Missing: break;
  }
  StartNewGame();
}

}  // namespace numabe
