// Restoring a level's saved game from its record buffer and settings file, views included.
#include <algorithm>
#include <stdexcept>

#include "app/GameMessages.h"
#include "app/Unit1.h"
#include "game/Scoring.h"
#include "store/SavedGame.h"
#include "store/SavedQuestion.h"
#include "text/Utf.h"

namespace numabe {

std::array<int32_t, kRecordSlots> TForm1::TakeExtraProverbs(const TDataRec& rec, const TIniText& settei) {
  // An extra proverb takes its number in this run's list, found by its written form; one that is
  // not in the list any more joins it. Each counts as posed once more.
  std::array<int32_t, kRecordSlots> numbers = rec.MondaiNo;
  for (int32_t k = 0; k < rec.MondaiCount; ++k) {
    if (numbers[k] <= kCatalogueSize) continue;
    const std::u16string written = settei.ReadString(settei::kTuikaMondai, settei::MondaiKey(k));
    const auto found = std::find(TuikaJukugo.begin(), TuikaJukugo.end(), written);
    if (found != TuikaJukugo.end()) {
      const auto i = static_cast<int32_t>(found - TuikaJukugo.begin());
      numbers[k] = kCatalogueSize + 1 + i;
      TuikaShutudaiSumi[i] = true;
    } else {
      TuikaJukugo.push_back(written);
      TuikaYomi.push_back(settei.ReadString(settei::kTuikaMondai, settei::YomiKey(k)));
      TuikaShutudaiSumi.push_back(true);
      TuikaJukugos += 1;
      numbers[k] = kCatalogueSize + TuikaJukugos;
    }
    TuikaShutudaiCount += 1;
  }
  return numbers;
}

void TForm1::LoadGame(Level level) {
  // A record saved while a kana flew is loaded with that move not made.
  const TDataRec R = MendedRecord(level == Level::Easy ? DataRec_Easy : DataRec_Hard);
  const TIniText settei = ReadSettei(level);
  // Checked here too, so that nothing below reads outside the board or the question list.
  if (SavedGameRefusal(R, settei)) {
    services_.dialogs.ShowMessage(kRecordRefusedMessage);
    return;
  }

  // The loaded game is made aside from the record, then replaces the game as a whole.
  const bool titleBoard = IsTitleBoard(R);
  const std::array<int32_t, kRecordSlots> numbers = TakeExtraProverbs(R, settei);
  TSlotReadings reading;
  for (int32_t k = 0; k < R.MondaiCount && !titleBoard; ++k) reading[k] = ReadingOf(numbers[k]);
  TGameState loaded = StateOfRecord(R, reading, settei.ReadString(settei::kKaitoran, settei::kStr),
                                    settei.ReadString(settei::kOldKaitoran, settei::kStr));
  loaded.MondaiNo = numbers;
  loaded.HighScore = std::max(HighScore, R.HighScore);

  // The level's buttons first: the hint button's cost follows the level.
  GameLoading = true;
  RadioButtonEasy->SetChecked(R.IsEasy);
  RadioButtonHard->SetChecked(!R.IsEasy);
  InstallState(std::move(loaded));
  GameLoading = false;
}

void TForm1::InstallState(TGameState state) {
  // Refused before anything changes: a state no board can show.
  const int32_t nn = state.NN;
  const bool showable =
      nn >= 3 && nn <= kGridSide && BoardFits(state.Map, nn) && OnBoard(nn, state.Mushi.Tate, state.Mushi.Yoko);
  if (!showable) throw std::invalid_argument("a game state no board can show");
  const bool wasLoading = GameLoading;
  GameLoading = true;
  // The game on the board ends first: its playback, its walk and a kana in flight must not act on
  // the new one.
  EndPlayback();
  ResetMojiViews();
  ++MondaiSerial;

  static_cast<TGameState&>(*this) = std::move(state);
  const bool titleBoard = IsTitleBoard(*this);
  const bool inPlay = LeafMojiCount > 0;

  // Nothing of the earlier game stays over the new one: its result picture goes (the title
  // picture stays while the title ends) and its score badge lands at once, before the new score
  // is shown.
  if (ImgTitle->Picture() != AssetPath(assets::Title)) ImgTitle->SetVisible(false);
  FloatAniGetScore_X->Stop();
  FloatAniGetScore_Y->Stop();
  RectGetScore->SetVisible(false);

  // The labels show the new game at once: the score's too, and the blink of a run of misses starts
  // anew. The high score label keeps its own pace.
  ColorAniRenzokuFuseikai->Stop();
  RefreshStatus({.score = true});
  if (InGeniusLevel(SeikaiCount)) {
    RectTensai->SetVisible(true);
    CheckBoxTensai->SetChecked(true);
    GroupBoxGameLevel->SetEnabled(false);
  }

  // The board, the snail and the answer field; an undo goes on from where it was.
  LayoutLeafs();
  ShowBoard();
  ClearSeikai();
  BtnUndo->SetEnabled(YarinaoshiEnabled);

  // The title board has no question to show an example of: it waits for the first question. So
  // does a game saved during its example playback: the playback's route and progress are not
  // saved, so it cannot be taken up again, and its board takes no clicks. Every load path follows
  // this one rule.
  BtnSeikairei->SetEnabled(!titleBoard && !SeikaiReiHyoji);
  // Hints only for a board the player can go on eating: not for one that waits for the next
  // question, whatever the button showed for the game before.
  BtnHint->SetEnabled(inPlay && !SeikaiReiHyoji && (UseHintCount < NN || Score >= HintCost(LevelName())));
  if (inPlay) {
    ImgTitle->SetVisible(false);
    ImgLogo->SetVisible(false);
    TextMsg->SetText(u"");
  } else if (InGeniusLevel(SeikaiCount)) {
    TextMsg->SetText(messages::GeniusWayOn(messages::kGeniusRetry));
  } else {
    TextMsg->SetText(u"[出題]ボタンを押せばゲームが始まります。");
  }
  SeikaiIkisakiTate = -1;
  SeikaiIkisakiYoko = -1;
  // No walk of the earlier game goes on over the new board.
  Reach = false;
  RootCount = 0;
  RootTate.clear();
  RootYoko.clear();
  SeikaiIdoCount = 0;
  GameLoading = wasLoading;
}

}  // namespace numabe
