// The end of a kana's flight: the answer grows, proverbs are matched and a finished board judged.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/GameMessages.h"
#include "app/Unit1.h"
#include "game/QuestionDraw.h"
#include "game/Scoring.h"
#include "text/Utf.h"

namespace numabe {

namespace {

using namespace messages;

std::u16string Decimal(int32_t value) { return FromUtf8(std::to_string(value)); }

// Room kept between the answer field and the score panel.
constexpr float kKaitoGap = 5;
// However long the answer, the field stays in its room; past some forty kana it is no longer read
// easily, but a longer reading is a rare proverb of the player's own.
constexpr float kKaitoSmallest = 1;

}  // namespace


void TForm1::ShowResultPicture(const char* picture) {
  // A picture file that is missing shows nothing; the outcome it belongs to goes on all the same.
  const std::string path = AssetPath(picture);
  const bool present = services_.files.IsFile(path);
  if (present) ImgTitle->SetPicture(path);
  ImgTitle->SetVisible(present);
}

float TForm1::KaitoRoom() const { return Rectangle2->X() - RectKaito->X() - kKaitoGap; }

void TForm1::ShowAnswer() {
  TextKaito->SetFontSize(kKaitoFontSize);
  TextKaito->SetText(KaitoranHyojiBun);
  if (KaitoranHyojiBun.empty()) TextKaito->SetWidth(0);
  // A reading longer than the room (a long proverb of the player's own) is written smaller until
  // it fits, in half points, so that it never runs under the labels and the level box and the kana
  // flying to its end stay in the window.
  const float room = KaitoRoom();
  for (int i = 0; i < 8 && TextKaito->Width() > room && TextKaito->FontSize() > kKaitoSmallest; ++i) {
    const float smaller = std::floor(TextKaito->FontSize() * room / TextKaito->Width() * 2) / 2;
    TextKaito->SetFontSize(std::max(kKaitoSmallest, std::min(smaller, TextKaito->FontSize() - 0.5f)));
  }
  RectKaito->SetSize(TextKaito->Width(), TextKaito->Height());
}

void TForm1::MojiIdoFinish(scene::Animation& sender) {
  const ShownOnReturn shown(*this);
  if (sender.Tag != FlyingLeaf) return;
  FlyingLeaf = -1;
  // The walk has ended where it led: the kana landed, or flew back home.
  SeikaiIkisakiTate = -1;
  SeikaiIkisakiYoko = -1;
  if (MojiBack) {
    UndoReturn();
    return;
  }
  const int row = Mushi.Tate;
  const int col = Mushi.Yoko;
  TMap& cell = Map[row][col];

  // The kana stays where it landed, hidden: an undo flies it back, the next question resets it.
  LandedLeaf = sender.Tag;
  if (!Title) BtnSeikairei->SetEnabled(true);
  MushiAutoMove = false;
  Mushi.Ido = true;
  --LeafMojiCount;
  KaitoranHyojiBun += cell.Moji;
  cell.Moji.clear();
  cell.HintHyoji = false;
  if (!SeikaiReiHyoji) {
    IdoMojiIchiTate = row;
    IdoMojiIchiYoko = col;
    YarinaoshiEnabled = true;
    // Not while a playback asked for waits for this landing: it starts below.
    BtnUndo->SetEnabled(!SeikaireiPending);
  }

  if (Title) {
    if (KaitoranHyojiBun == kTitleWord) {
      ++SeikaireiHyojibunCount;
      BunSeikai = true;
      Speak(kTitleNotation);
    }
  } else {
    MatchAnswer();
  }

  if (SeikaiReiHyoji) {
    LeadPlayback();
  } else if (LeafMojiCount <= 0) {
    BtnHint->SetEnabled(false);
    JudgeQuestion();
  }
  // A playback asked for during this move starts now that the snail is ready again.
  if (SeikaireiPending && Mushi.Ido && !MushiAutoMove) {
    SeikaireiPending = false;
    BtnSeikaireiClick(*BtnSeikairei);
  }
}

void TForm1::MatchAnswer() {
  for (int i = 0; i < MondaiCount; ++i) {
    const int32_t n = MondaiNo[i];
    // Only the whole reading counts; a prefix or a reading followed by more kana does not.
    if (KaitoranHyojiBun != ReadingOf(n)) continue;
    ShowSeikai(n);
    // Its meaning shows with it; only the player's own completion enters the collection.
    ShowImi(n);
    if (!SeikaiReiHyoji) MeetProverb(n);
    // Built-in proverbs are spoken; the player's own proverbs have no speech notation.
    if (n >= 1 && n <= kCatalogueSize) Speak(SpeakMoji[n]);
    // Every proverb completed while a playback is on show is the playback's, also when it is
    // paused and the kana was still flying: the playback's end waits for exactly these.
    if (SeikaiReiHyoji) {
      ++SeikaireiHyojibunCount;
    } else {
      ++SeikaiBunCount;
    }
    BunSeikai = true;
    YarinaoshiEnabled = false;
    BtnUndo->SetEnabled(false);
    SeikaiSumiBunNo = i;
    // On the easy level the first two kana of the proverb to complete next blink, those still on
    // the board: a leaf already eaten would blink unseen for the rest of the question.
    BlinkFirstKana(SeikaiSumiBunNo - 1);
    // The playback stands still for a moment on each proverb it completes.
    if (SeikaiReiHyoji) {
      Timer1->SetEnabled(false);
      services_.pump.ProcessMessages();
      services_.pump.Sleep(750);
      StopIfAskedMeanwhile();
      Timer1->SetEnabled(true);
    }
    return;
  }
}

void TForm1::JudgeQuestion() {
  if (SeikaiBunCount == MondaiCount) {
    ++SeikaiCount;
    const bool clearing = SeikaiCount == kClearAt || SeikaiCount == kGeniusClearAt;
    const int32_t helps = YarinaoshiCount + UseHintCount;
    const int32_t gain = SolvedGain(LevelName(), NN, helps);
    if (helps == 0) {
      if (!clearing) PlaySoundEffect(GameSound::SolvedPerfectly);
      ShowResultPicture(assets::PicKanzen);
    } else {
      if (!clearing) PlaySoundEffect(GameSound::Solved);
      ShowResultPicture(assets::PicSeikai);
    }
    Score = std::max(0, Score + gain);
    ShowScoreBadge(u"+" + Decimal(gain), colors::Gold);
    Clear = true;
    RenzokuFuseikaiCount = 0;

    if (SeikaiCount == kClearAt) {
      PlaySoundEffect(GameSound::GameCleared);
      GameClear = true;
      RectTensai->SetVisible(true);
      CheckBoxTensai->SetChecked(true);
      GroupBoxGameLevel->SetEnabled(false);
      TextMsg->SetText(u"おめでとうございます。" + GeniusWayOn(kGeniusRetry));
      if (HighScore < Score) {
        ShowResultPicture(HighScore == 0 ? assets::PicGameClear : assets::PicNewRecord);
        HighScore = Score;
      } else {
        ShowResultPicture(assets::PicGameClear);
      }
    } else if (SeikaiCount == kGeniusClearAt) {
      PlaySoundEffect(GameSound::GameCleared);
      GameClear = true;
      ShowResultPicture(assets::PicTensai);
      TextMsg->SetText(std::u16string(LevelName() == Level::Hard ? u"こんな天才見たことない！"
                                                                  : u"天才級(やさしい)制覇！おめでとうございます。") +
                       kCrLf + u"[天才級]のチェックを外せば最初からゲームが始まります。");
      if (Score > HighScore) HighScore = Score;
    }
    // A checkpoint every fifth solved question: a game over restarts from here.
    if (IsCheckpoint(SeikaiCount)) {
      OldScore = Score;
      OldFuseikaiCount = FuseikaiCount;
    }
  } else {
    if (CountFuseikai()) {
      PlaySoundEffect(GameSound::GameOver);
      ShowResultPicture(assets::PicGameOver);
      TextMsg->SetText(InGeniusLevel(SeikaiCount) ? GeniusWayOn(kGeniusRetryAfterOver) : kRestart);
    } else {
      ShowResultPicture(assets::PicFuseikai);
    }
    YarinaoshiEnabled = false;
    BtnUndo->SetEnabled(false);
  }
  SaveCurrentLevel();
}

void TForm1::SaveCurrentLevel() { SaveGame(LevelName()); }

bool TForm1::CountFuseikai() {
  ++FuseikaiCount;
  ++RenzokuFuseikaiCount;
  const bool over = EndsGame(RenzokuFuseikaiCount);
  if (!over) PlaySoundEffect(GameSound::Incorrect);
  Clear = false;
  const int32_t penalty = MissPenalty(LevelName(), NN);
  Score = std::max(0, Score - penalty);
  // The badge shows the whole penalty, even when the score stopped at 0.
  ShowScoreBadge(u"-" + Decimal(penalty), colors::DeepPink);
  if (over) GameOver = true;
  return over;
}

}  // namespace numabe
