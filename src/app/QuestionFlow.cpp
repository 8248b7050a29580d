// The flow of a game: posing questions, giving one up, restarting after a game over, new games.
#include "app/GameMessages.h"
#include "app/Unit1.h"
#include "game/Scoring.h"

namespace numabe {

namespace {
const std::u16string kPosing = u"出題中...";
}

void TForm1::BtnShutudaiClick(scene::Control&) {
  const ShownOnReturn shown(*this);
  if (SeikaiCount == kGeniusClearAt || Title) return;
  if (!AnswerResumeOffer()) return;
  ImgTitle->SetVisible(false);
  ImgLogo->SetVisible(false);
  BunSeikai = false;
  SeikaiIdo = false;
  SeikaireiPending = false;
  if (GameClear) {
    GameClear = false;
    RefreshStatus({.highScore = true});
  }
  if (GameOver) {
    // A playback begun after the game ended and stopped half-way: announce the end again first.
    if (SeikaiReiHyoji) {
      SeikaiReiHyoji = false;
      AnnounceGameOver();
      return;
    }
    // Restart from the checkpoint taken at the last multiple of five, on a board of the same size.
    GameOver = false;
    Score = OldScore;
    FuseikaiCount = OldFuseikaiCount;
    SeikaiCount = CheckpointOf(SeikaiCount);
    RenzokuFuseikaiCount = 0;
    LeafMojiCount = 0;
    RefreshStatus({.score = true});
  }
  if (LeafMojiCount > 0) {
    // Giving up an unfinished question counts it as incorrect, with its own sound.
    if (CountFuseikai()) {
      AnnounceGameOver();
      return;
    }
  } else {
    PlaySoundEffect(GameSound::NewQuestion);
  }
  SeikaiReiHyoji = false;
  TextMsg->SetText(kPosing);
  Mushi.Ido = false;
  ResetMojiViews();
  MakeMondai();
  TextMsg->SetText(u"");
  BtnSeikairei->SetEnabled(true);
}

void TForm1::AnnounceGameOver() {
  PlaySoundEffect(GameSound::GameOver);
  ShowResultPicture(assets::PicGameOver);
  TextMsg->SetText(messages::GameOverAgain(SeikaiCount));
  YarinaoshiEnabled = false;
  BtnUndo->SetEnabled(false);
  // No kana is left to hint at: the button says so rather than wait for a press that does nothing.
  BtnHint->SetEnabled(false);
  LeafMojiCount = 0;
  // The kana left on the board belong to a question that is over: the snail takes no more moves,
  // and a kana still flying lands without effect, or that question would be judged a second time.
  CancelFlight();
  Mushi.Ido = false;
  MushiAutoMove = false;
}

void TForm1::CheckBoxTensaiChange(scene::Toggle&) {
  const ShownOnReturn shown(*this);
  GroupBoxGameLevel->SetEnabled(!(CheckBoxTensai->Checked() && InGeniusLevel(SeikaiCount)));
  if (!CheckBoxTensai->Checked() && InGeniusLevel(SeikaiCount)) StartNewGame();
}

void TForm1::StartNewGame() {
  // A playback of the old game ends as its stop would, so the snail never walks an old route.
  EndPlayback();
  ImgTitle->SetVisible(false);
  ImgLogo->SetVisible(false);
  GroupBoxGameLevel->SetEnabled(true);
  RectTensai->SetVisible(false);
  GameClear = false;
  GameOver = false;
  SeikaiCount = 0;
  FuseikaiCount = 0;
  OldFuseikaiCount = 0;
  RenzokuFuseikaiCount = 0;
  Score = 0;
  OldScore = 0;
  RefreshStatus({.score = true, .highScore = true});
  TextMsg->SetText(kPosing);
  Mushi.Ido = false;
  ResetMojiViews();
  MakeMondai();
}

}  // namespace numabe
