// The example playback: the board put back as posed and eaten in an order that spells each proverb.
#include "app/GameMessages.h"
#include "app/Unit1.h"
#include "game/Scoring.h"
#include "text/Utf.h"

namespace numabe {

std::optional<TCellPos> TForm1::FindCell(int32_t mondaiSlot, int32_t mojiNo, bool withKanaOnly) const {
  for (int r = 0; r < NN; ++r) {
    for (int c = 0; c < NN; ++c) {
      const TMap& m = Map[r][c];
      if (m.OldMondaiNo == mondaiSlot && m.OldMojiNo == mojiNo && (!withKanaOnly || !m.Moji.empty())) {
        return TCellPos{r, c};
      }
    }
  }
  return std::nullopt;
}

void TForm1::BtnSeikaireiClick(scene::Control&) {
  const ShownOnReturn shown(*this);
  // Stop: the snail halts at the next tick; a kana already in flight still lands.
  if (SeikaiIdo) {
    SeikaiIdo = false;
    ImgBtnKaito->SetPicture(AssetPath(assets::BtnSeikairei));
    TextMsg->SetText(u"[正解例]ボタンを押せば動き出します。\r\n[出題]ボタンを押せば次の問題が出題されます。");
    BtnShutudai->SetEnabled(true);
    return;
  }

  if (!SeikaiReiHyoji) {
    // The playback makes the helps useless from the press on, also while it waits for a move or
    // the score badge to end: they look so at once.
    if (!Title) {
      BtnHint->SetEnabled(false);
      BtnUndo->SetEnabled(false);
    }
    // The board is rebuilt under the snail, so a walk to a clicked leaf or a kana in flight
    // ends first; the playback starts when the snail is ready again.
    if (!Title && (MushiAutoMove || FlyingLeaf >= 0)) {
      SeikaireiPending = true;
      return;
    }
    SeikaiReiHyoji = true;
    if (!Title) {
      ImgLogo->SetVisible(false);
      SeikaiIdo = false;
      Mushi.Ido = false;
      MushiAutoMove = false;
      // Playing back an unfinished question gives it up: it counts as incorrect.
      if (LeafMojiCount > 0) {
        CountFuseikai();  // a fifth in a row ends the game; the playback's end announces it
      }
      LeafMojiCount = 0;
      RebuildBoard();
      ImgTitle->SetVisible(false);
      KaitoranHyojiBun = OldKaitoranHyojiBun;
      BunSeikai = false;
      ClearSeikai();
      SeikaireiHyojibunCount = 0;
      SeikaiIdoCount = 0;
      Reach = false;
      RootCount = 0;
      HintHyojichu = false;
    }
    // The first kana on the board of the last drawn proverb continues the text pre-placed in the
    // answer field.
    const auto first = FindCell(MondaiCount - 1, 1, true);
    if (first) {
      SeikaiIdoCount = 0;
      SearchRouteTo(first->Tate, first->Yoko);
    }
    // A board without a way to its first kana has no example to show: the playback ends at once.
    if (!first || !Reach) {
      FinishPlayback();
      return;
    }
  }

  // Start and resume wait for the score badge to land, letting other events run meanwhile. A
  // question posed or a game started during the wait drops the start.
  const int32_t serial = MondaiSerial;
  while (RectGetScore->Visible()) {
    services_.pump.ProcessMessages();
    if (MondaiSerial != serial || !SeikaiReiHyoji) return;
  }
  if (SeikaiIdo) return;  // a second press during the wait has already resumed it
  SeikaiIdo = true;
  // A kana eaten before a stop may still be flying: its landing readies the snail and picks the
  // next kana; walking on now would take the old route again and eat that kana twice.
  if (FlyingLeaf < 0) Mushi.Ido = true;
  if (!Title) {
    ImgBtnKaito->SetPicture(AssetPath(assets::BtnStop));
    TextMsg->SetText(u"[中止]ボタンを押せば停止します。");
    BtnHint->SetEnabled(false);
    BtnShutudai->SetEnabled(false);
    BtnUndo->SetEnabled(false);
  }
}

void TForm1::RebuildBoard() {
  const int32_t lastSlot = MondaiCount - 1;
  for (int r = 0; r < NN; ++r) {
    for (int c = 0; c < NN; ++c) {
      TMap& m = Map[r][c];
      m.HintHyoji = false;
      if (m.OldMondaiNo == -1) {
        m.Moji.clear();
        Mushi.Tate = r;
        Mushi.Yoko = c;
      } else {
        // The kana of the last proverb count on from those pre-placed in the answer field.
        const int p = m.OldMojiNo + (m.OldMondaiNo == lastSlot ? OldKaitoranMojiCount : 0);
        const int32_t slot = m.OldMondaiNo;
        const int32_t number = slot >= 0 && slot < kMondaiSlots ? MondaiNo[slot] : 0;
        m.Moji = CharAt(ReadingOf(number), p - 1);
      }
    }
  }
}

void TForm1::FindSeikaiIkisaki() {
  const TMap& here = Map[Mushi.Tate][Mushi.Yoko];
  // After a completed proverb the playback goes on with the first kana of the proverb before it.
  const int32_t slot = BunSeikai ? here.OldMondaiNo - 1 : here.OldMondaiNo;
  const int32_t mojiNo = BunSeikai ? 1 : here.OldMojiNo + 1;
  const auto next = FindCell(slot, mojiNo, true);
  if (next) SearchRouteTo(next->Tate, next->Yoko);
  // No kana to walk to, or no way there: the playback ends rather than wait for ever.
  if (!next || !Reach) {
    Reach = false;
    RootCount = 0;
    FinishPlayback();
  }
}

void TForm1::EndPlayback() {
  SeikaireiPending = false;
  if (!SeikaiReiHyoji && !SeikaiIdo) return;
  SeikaiIdo = false;
  SeikaiReiHyoji = false;
  ImgBtnKaito->SetPicture(AssetPath(assets::BtnSeikairei));
  BtnShutudai->SetEnabled(true);
}

void TForm1::LeadPlayback() {
  if (SeikaireiHyojibunCount < MondaiCount) {
    FindSeikaiIkisaki();
    return;
  }
  FinishPlayback();
}

void TForm1::FinishPlayback() {
  SeikaiIdo = false;
  if (Title) {
    OfferResume();
    return;
  }
  SeikaiReiHyoji = false;
  ImgBtnKaito->SetPicture(AssetPath(assets::BtnSeikairei));
  BtnShutudai->SetEnabled(true);
  // A playback cut short leaves kana of a question that is over: the snail takes no more moves.
  for (const auto& row : Map)
    for (const TMap& cell : row)
      if (!cell.Moji.empty()) Mushi.Ido = false;
  if (GameOver) {
    PlaySoundEffect(GameSound::GameOver);
    ShowResultPicture(assets::PicGameOver);
    TextMsg->SetText(messages::GameOverAgain(SeikaiCount));
  } else {
    TextMsg->SetText(!InGeniusLevel(SeikaiCount) ? messages::kResume : messages::GeniusWayOn(messages::kGeniusRetry));
  }
}

}  // namespace numabe
