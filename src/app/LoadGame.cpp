// Restoring a level's saved game from its record buffer and settings file, views included.
#include <algorithm>

#include "app/Unit1.h"
#include "store/SavedQuestion.h"
#include "text/Utf.h"

namespace numabe {

void TForm1::LoadGame(const std::u16string& level) {
  const bool easy = level == u"Easy";
  // A record saved while a kana flew is loaded with that move not made.
  const TDataRec R = MendedRecord(easy ? DataRec_Easy : DataRec_Hard);
  const TIniText settei = ReadSettei(level);
  // Checked here too, so that nothing below reads outside the board or the question list.
  if (SavedGameRefusal(R, settei)) {
    services_.dialogs.ShowMessage(kRecordRefusedMessage);
    return;
  }

  GameLoading = true;
  // The game on the board ends first: its playback, its walk and a kana in flight must not act on
  // the loaded one.
  EndPlayback();
  ResetMojiViews();
  ++MondaiSerial;
  // Nothing of the earlier game stays over the loaded one: its result picture goes (the title
  // picture stays while the title ends) and its score badge lands at once, before the loaded
  // score is shown.
  if (ImgTitle->Picture() != AssetPath(assets::Title)) ImgTitle->SetVisible(false);
  FloatAniGetScore_X->Stop();
  FloatAniGetScore_Y->Stop();
  RectGetScore->SetVisible(false);
  RadioButtonEasy->SetChecked(easy);

  // The counters and their labels.
  SeikaiCount = R.SeikaiCount;
  LblSeikaiCount->SetText(u"正解:" + ZeroPad(SeikaiCount, 2));
  if (SeikaiCount >= 30) {
    RectTensai->SetVisible(true);
    CheckBoxTensai->SetChecked(true);
    GroupBoxGameLevel->SetEnabled(false);
  }
  FuseikaiCount = R.FuseikaiCount;
  LblFuseikaiCount->SetText(u"不正解:" + ZeroPad(FuseikaiCount, 2));
  RenzokuFuseikaiCount = R.RenzokuFuseikaiCount;
  LblRenzokuFuseikaiCount->SetText(u"連続不正解:" + ZeroPad(RenzokuFuseikaiCount, 2));
  if (RenzokuFuseikaiCount < 3) {
    ColorAniRenzokuFuseikai->Stop();
    LblRenzokuFuseikaiCount->SetColor(colors::Azure);
  } else {
    ColorAniRenzokuFuseikai->Start();
  }

  // The question.
  SeikaiBunCount = R.SeikaiBunCount;
  BunSeikai = R.BunSeikai;
  LeafCount = R.LeafCount;
  OldKaitoranMojiCount = R.OldKaitoranMojiCount;
  NN = R.NN;
  for (int n = 1; n <= kCatalogueSize; ++n) ShutudaiSumi[n] = R.ShutudaiSumi[n];
  ShutudaiCount = R.ShutudaiCount;
  MondaiCount = R.MondaiCount;
  MondaiNo = R.MondaiNo;
  Mushi = R.Mushi;

  // An extra proverb takes its number in this run's list, found by its written form; one that is
  // not in the list any more joins it. Each counts as posed once more.
  for (int32_t k = 0; k < MondaiCount; ++k) {
    if (MondaiNo[k] <= kCatalogueSize) continue;
    const std::u16string written = settei.ReadString(settei::kTuikaMondai, settei::MondaiKey(k));
    const auto found = std::find(TuikaJukugo.begin(), TuikaJukugo.end(), written);
    if (found != TuikaJukugo.end()) {
      const auto i = static_cast<int32_t>(found - TuikaJukugo.begin());
      MondaiNo[k] = kCatalogueSize + 1 + i;
      TuikaShutudaiSumi[i] = true;
    } else {
      TuikaJukugo.push_back(written);
      TuikaYomi.push_back(settei.ReadString(settei::kTuikaMondai, settei::YomiKey(k)));
      TuikaShutudaiSumi.push_back(true);
      TuikaJukugos += 1;
      MondaiNo[k] = kCatalogueSize + TuikaJukugos;
    }
    TuikaShutudaiCount += 1;
  }

  // The readings the board is rebuilt from, by slot.
  const bool titleBoard = IsTitleBoardRecord(R);
  TSlotReadings reading;
  for (int32_t k = 0; k < MondaiCount && !titleBoard; ++k) reading[k] = ReadingOf(MondaiNo[k]);

  // The board and the snail.
  ResizeBoard(Map, NN);
  LayoutLeafs();
  const TMap& snail = Map[Mushi.Tate][Mushi.Yoko];
  RectTokagesan_L->SetPosition(snail.X, snail.Y);
  RectTokagesan_R->SetPosition(snail.X, snail.Y);
  for (int r = 0; r < NN; ++r) {
    for (int c = 0; c < NN; ++c) {
      ColorAni[r * 9 + c]->Stop();
      TextMoji[r * 9 + c]->SetColor(colors::Cornsilk);
    }
  }
  // Each kana is rebuilt from its proverb's reading; the last proverb's kana come after the head
  // that stood in the answer field.
  for (int r = 0; r < NN; ++r) {
    for (int c = 0; c < NN; ++c) {
      const TSavedCell& saved = R.RecordMap[r][c];
      TMap& cell = Map[r][c];
      cell.OldMondaiNo = saved.OldMondaiNo;
      cell.OldMojiNo = saved.OldMojiNo;
      cell.HintHyoji = saved.HintHyoji;
      cell.Moji.clear();
      if (saved.MojiMarker != -1) cell.Moji = LaidKana(R, reading, saved);
      const int k = r * 9 + c;
      ShowKanaOnLeaf(k, cell.Moji);
      TextMoji[k]->SetVisible(true);
      TextMoji[k]->BringToFront();
      if (cell.HintHyoji) ColorAni[k]->Start();
    }
  }

  // The state of play and its labels.
  SeikaiReiHyoji = R.SeikaiReiHyoji;
  IdoMojiIchiTate = R.IdoMojiIchiTate;
  IdoMojiIchiYoko = R.IdoMojiIchiYoko;
  YarinaoshiCount = R.YarinaoshiCount;
  Clear = R.Clear;
  SeikaiSumiBunNo = R.SeikaiSumiBunNo;
  UseHintCount = R.UseHintCount;
  // Hints paid for beyond the free ones leave none free, as the label shows in play; never below 0.
  LblHintCount->SetText(u"ヒント:" + ZeroPad(std::max(0, NN - UseHintCount), 2));
  HintHyojichu = R.HintHyojichu;
  GameOver = R.GameOver;
  Score = R.Score;
  LblScore->SetText(u"得点:" + ZeroPad(Score, 6));
  HighScore = std::max(HighScore, R.HighScore);
  OldScore = R.OldScore;
  OldFuseikaiCount = R.OldFuseikaiCount;
  GameClear = R.GameClear;
  RadioButtonEasy->SetChecked(R.IsEasy);
  RadioButtonHard->SetChecked(!R.IsEasy);

  // The question goes on unless it is over: the game is over, its example was being shown, or no
  // kana is left. The kana count is the board's own, whatever the record says (a record saved
  // during an example playback carries a count below 0); a question that is over counts none.
  const int32_t kana = KanaOnSavedBoard(R);
  const bool inPlay = !SeikaiReiHyoji && !GameOver && !titleBoard && kana > 0;
  LeafMojiCount = inPlay ? kana : 0;

  // The answer field. The record alone tells the head placed at question start and which kana are
  // eaten, so a settings file that disagrees with the board gives way to it: the question can
  // always be answered, and its example playback spells the right proverbs.
  const std::u16string savedAnswer = settei.ReadString(settei::kKaitoran, settei::kStr);
  OldKaitoranHyojiBun = titleBoard ? settei.ReadString(settei::kOldKaitoran, settei::kStr) : SavedHead(R, reading);
  KaitoranHyojiBun = inPlay ? SavedAnswer(R, reading, savedAnswer) : savedAnswer;
  if (inPlay && BunSeikai && (SeikaiSumiBunNo < 0 || KaitoranHyojiBun != reading[SeikaiSumiBunNo])) BunSeikai = false;
  TextKaito->SetText(KaitoranHyojiBun);
  RectKaito->SetSize(TextKaito->Width(), TextKaito->Height());
  TextSeikai->SetText(u"");
  RectSeikai->SetVisible(false);

  // Undo goes on as before the save: the kana eaten last waits hidden at the end of the answer
  // field, as after its flight, so an undo flies it home.
  YarinaoshiEnabled = inPlay && UndoRestorable(R, reading, KaitoranHyojiBun);
  if (YarinaoshiEnabled) {
    const int k = Mushi.Tate * 9 + Mushi.Yoko;
    ShowKanaOnLeaf(k, LaidKana(R, reading, R.RecordMap[Mushi.Tate][Mushi.Yoko]));
    TextMoji[k]->SetVisible(false);
    TextMoji[k]->SetPosition(RectKaito->X() + TextKaito->Width() - RectLeafs->X() - Leaf[k]->X(),
                             RectKaito->Y() - RectLeafs->Y() - Leaf[k]->Y());
  }
  BtnUndo->SetEnabled(YarinaoshiEnabled);

  // The title board has no question to show an example of: it waits for the first question. So
  // does a game saved during its example playback: the playback's route and progress are not
  // saved, so it cannot be taken up again, and its board takes no clicks. Every load path follows
  // this one rule.
  BtnSeikairei->SetEnabled(!titleBoard && !SeikaiReiHyoji);
  if (inPlay) {
    ImgTitle->SetVisible(false);
    ImgLogo->SetVisible(false);
    TextMsg->SetText(u"");
    const int32_t cost = RadioButtonEasy->Checked() ? 1000 : 2000;
    BtnHint->SetEnabled(UseHintCount < NN || Score >= cost);
    // A save made while a kana was flying holds the snail still; the restored question takes moves.
    Mushi.Ido = true;
  } else {
    BunSeikai = false;
    HintHyojichu = false;
    // The kana left by a game that is over belong to a question judged already: no more moves.
    // (While an example was shown, the flag of the example keeps them from clicks already.)
    if (GameOver && !SeikaiReiHyoji && kana > 0) Mushi.Ido = false;
    if (SeikaiCount >= 30) {
      RectTensai->SetVisible(true);
      CheckBoxTensai->SetChecked(true);
      GroupBoxGameLevel->SetEnabled(false);
      TextMsg->SetText(u"天才級の問題に挑戦するには[出題]ボタンを押してください。\r\n"
                       u"最初から始めるには[天才級]のチェックを外してください。");
    } else {
      TextMsg->SetText(u"[出題]ボタンを押せばゲームが始まります。");
    }
  }
  SeikaiIkisakiTate = -1;
  SeikaiIkisakiYoko = -1;
  // No walk of the game left goes on over the loaded board.
  Reach = false;
  RootCount = 0;
  RootTate.clear();
  RootYoko.clear();
  SeikaiIdoCount = 0;
  GameLoading = false;
}

}  // namespace numabe
