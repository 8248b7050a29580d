// The player's move: accepting a click on a leaf, the snail's walk one leaf per tick, eating, and
// the eaten kana's flight (started here, cancelled here when its board is replaced).
#include <algorithm>

#include "app/Unit1.h"
#include "game/RouteSearch.h"

namespace numabe {

void TForm1::LeafClick(scene::Control& sender) {
  const ShownOnReturn shown(*this);
  if (!Mushi.Ido || MushiAutoMove || SeikaiReiHyoji) return;
  const auto [row, col] = CellOfLeaf(sender.Tag);
  if (!OnBoard(NN, row, col) || Map[row][col].Moji.empty()) return;
  // Only a leaf that shares an edge with the empty area can be reached; corners do not count.
  if (!TouchesEmpty(Map, NN, row, col)) return;

  YarinaoshiEnabled = false;
  BtnUndo->SetEnabled(false);
  MushiAutoMove = true;
  BtnSeikairei->SetEnabled(true);
  SeikaiIdoCount = 0;
  SearchRouteTo(row, col);
}

void TForm1::SearchRouteTo(int row, int col) {
  SeikaiIkisakiTate = row;
  SeikaiIkisakiYoko = col;
  static_cast<TRoute&>(*this) = FindRoute(Map, NN, {Mushi.Tate, Mushi.Yoko}, {row, col});
}

bool TForm1::TitleStartDue() const { return Title && !SeikaiReiHyoji; }

bool TForm1::WalkStepDue() const {
  // A route that did not reach its target is never walked.
  return (SeikaiIdo || MushiAutoMove) && Mushi.Ido && Reach && SeikaiIdoCount + 1 < RootCount;
}

bool TForm1::Timer1Rests() const { return !TitleStartDue() && !Cursor.SettleDue() && !WalkStepDue(); }

void TForm1::Timer1Timer(scene::Timer&) {
  const ShownOnReturn shownOnReturn(*this);
  // The first tick after start-up starts the title demonstration and the title's fade-in.
  if (TitleStartDue()) {
    BtnSeikaireiClick(*BtnSeikairei);
    ImgTitle->SetVisible(true);
    FloatAniTitle->Start();
  }
  Cursor.Settle();
  if (!WalkStepDue()) return;

  ++SeikaiIdoCount;
  const int nextTate = RootTate[SeikaiIdoCount];
  const int nextYoko = RootYoko[SeikaiIdoCount];
  // Only a sideways step turns the snail; a step up or down keeps the way it faces.
  if (nextYoko > Mushi.Yoko) Mushi.Hoko = 0;
  if (nextYoko < Mushi.Yoko) Mushi.Hoko = 1;
  scene::Rectangle* shown = Mushi.Hoko == 0 ? RectTokagesan_R : RectTokagesan_L;
  scene::Rectangle* hidden = Mushi.Hoko == 0 ? RectTokagesan_L : RectTokagesan_R;
  scene::BitmapListAnimation* crawling = Mushi.Hoko == 0 ? BitmapListAni_R : BitmapListAni_L;
  scene::BitmapListAnimation* resting = Mushi.Hoko == 0 ? BitmapListAni_L : BitmapListAni_R;
  shown->SetVisible(true);
  hidden->SetVisible(false);
  shown->BringToFront();
  Cursor.StayOnTop();
  resting->Stop();
  // The crawl keeps its phase across steps; it only starts when it is not crawling yet.
  if (!crawling->Running()) crawling->Start();

  Mushi.Tate = nextTate;
  Mushi.Yoko = nextYoko;
  if (SeikaiIdoCount == RootCount - 1) {
    // An undo of this kana puts the snail back on the leaf it came from.
    Mushi.OldTate = RootTate[RootCount - 2];
    Mushi.OldYoko = RootYoko[RootCount - 2];
    MushiArrive();
    SeikaiIdoCount = 0;
  }
}

void TForm1::MushiArrive() { SendMoji(); }

void TForm1::SendMoji() {
  TMap& cell = Map[Mushi.Tate][Mushi.Yoko];
  if (cell.Moji.empty()) return;
  const int k = LeafIndex(Mushi.Tate, Mushi.Yoko);
  PlaySoundEffect(GameSound::KanaEaten);
  // The answer field still shows the proverb completed by the previous kana: clear it first.
  if (BunSeikai) {
    BunSeikai = false;
    KaitoranHyojiBun.clear();
    ClearSeikai();
    ClearImi();
  }
  cell.HintHyoji = false;
  HintHyojichu = false;
  Mushi.Ido = false;
  FlyingLeaf = k;

  // The kana flies to where the answer field, as it now stands, ends.
  ShowBoard();
  const LeafPoint landing = LandingPoint(k);
  FloatAniX[k]->StopValue = landing.X;
  FloatAniY[k]->StopValue = landing.Y;
  FloatAniX[k]->Start();
  FloatAniY[k]->Start();
}

void TForm1::CancelFlight() {
  MojiBack = false;
  if (FlyingLeaf < 0) return;
  const int k = FlyingLeaf;
  FlyingLeaf = -1;  // the end events the stops raise are no landing
  FloatAniX[k]->Stop();
  FloatAniY[k]->Stop();
  // The kana stays on its leaf, uneaten, and the snail steps back to where it came from. An undo's
  // kana was back on its leaf from the start of its flight.
  Mushi.Tate = Mushi.OldTate;
  Mushi.Yoko = Mushi.OldYoko;
  SeikaiIkisakiTate = -1;
  SeikaiIkisakiYoko = -1;
}

}  // namespace numabe
