// The one way tests reach the main window's members: read-only looks, and the situations and rule steps a test starts from.
#pragma once
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "text/Utf.h"

namespace numabe::testhost {

// Read-only looks at the window: what the player sees, and the game and the rules' own state as
// values. A look reads the window as it is now; take it again after the clock has moved.
class Looks {
 public:
  explicit Looks(const TForm1& form) : f_(form) {}

  // The game as a saved game holds it.
  const TGameState& Game() const { return f_.State(); }
  // The rules' own state beside it: the walk, the flight, the playback, the run's extra proverbs.
  const TRuleState& Rules() const { return f_.Rules(); }

  // The window's own state beside the game.
  bool Title() const { return f_.Title; }
  bool IsSaved() const { return f_.IsSaved; }
  int32_t MondaiSerial() const { return f_.MondaiSerial; }
  const std::u16string& SeikaiBun() const { return f_.SeikaiBun; }
  // The player has been told that the level's record file was refused.
  bool RecordRefused(Level level) const { return level == Level::Easy ? f_.RecordRefused_Easy : f_.RecordRefused_Hard; }
  const MetProverbs& Zukan() const { return f_.Zukan; }
  bool ZukanFileKept() const { return f_.ZukanFileKept; }
  bool CarriedIn() const { return f_.CarriedIn; }
  uint32_t FhMe() const { return f_.FhMe; }
  const std::u16string& DataFolda() const { return f_.DataFolda; }
  const std::u16string& Folda() const { return f_.Folda; }
  // The built-in catalogue as the window filled it, by proverb number 1..166: the reading and the
  // speech notation (CP932 bytes).
  const std::u16string& Q(int n) const { return f_.Q.at(n); }
  const std::string& SpeakMoji(int n) const { return f_.SpeakMoji.at(n); }

  // The board as rows of kana joined by '/', '_' for a leaf without one: "あい_/うえお/かきく".
  std::u16string BoardText() const {
    const TGameState& g = Game();
    std::u16string text;
    for (int r = 0; r < g.NN; ++r) {
      if (r > 0) text += u'/';
      for (int c = 0; c < g.NN; ++c) text += g.Map[r][c].Moji.empty() ? std::u16string(u"_") : g.Map[r][c].Moji;
    }
    return text;
  }
  TCellPos Snail() const { return {Game().Mushi.Tate, Game().Mushi.Yoko}; }
  // Where the snail's pictures stand, in the board's coordinates.
  std::pair<float, float> SnailView() const { return {f_.RectTokagesan_L->X(), f_.RectTokagesan_L->Y()}; }

  // The texts on show.
  const std::u16string& Answer() const { return f_.TextKaito->Str(); }
  const std::u16string& Message() const { return f_.TextMsg->Str(); }
  const std::u16string& ShownSeikai() const { return f_.TextSeikai->Str(); }
  // The status labels; the consecutive-miss label flashes as a warning.
  struct Labels {
    std::u16string score, highScore, seikai, fuseikai, renzoku, hint;
    bool renzokuFlashing = false;
    scene::Argb renzokuColor = 0;
  };
  Labels ShownLabels() const {
    return {f_.LblScore->Str(),
            f_.LblHighScore->Str(),
            f_.LblSeikaiCount->Str(),
            f_.LblFuseikaiCount->Str(),
            f_.LblRenzokuFuseikaiCount->Str(),
            f_.LblHintCount->Str(),
            f_.ColorAniRenzokuFuseikai->Running(),
            f_.LblRenzokuFuseikaiCount->Color()};
  }

  // Which buttons take a click; levels is the level box.
  struct Buttons {
    bool shutudai, hint, undo, seikairei, tuikaMondai, zukan, kikinaoshi, levels;
  };
  Buttons Enabled() const {
    return {f_.BtnShutudai->Enabled(),    f_.BtnHint->Enabled(),     f_.BtnUndo->Enabled(),
            f_.BtnSeikairei->Enabled(),   f_.BtnTuikaMondai->Enabled(), f_.BtnZukan->Enabled(),
            f_.BtnKikinaoshi->Enabled(),  f_.GroupBoxGameLevel->Enabled()};
  }
  // The level's radio buttons and the check boxes.
  struct Toggles {
    bool easy, hard, sound, tensai;
  };
  Toggles Checked() const {
    return {f_.RadioButtonEasy->Checked(), f_.RadioButtonHard->Checked(), f_.CheckBoxSound->Checked(),
            f_.CheckBoxTensai->Checked()};
  }
  // What stands over the board: the written form's field, the title picture and its credit line,
  // and the genius level's check box.
  struct Shows {
    bool seikai, title, logo, tensai;
  };
  Shows Shown() const {
    return {f_.RectSeikai->Visible(), f_.ImgTitle->Visible(), f_.ImgLogo->Visible(), f_.RectTensai->Visible()};
  }
  // The score badge: whether it shows, its text and colour, and where it is on its way.
  struct ScoreBadge {
    bool shown;
    std::u16string text;
    scene::Argb color;
    float x, y;
  };
  ScoreBadge Badge() const {
    return {f_.RectGetScore->Visible(), f_.TextGetScore->Str(), f_.RectGetScore->FillColor(), f_.RectGetScore->X(),
            f_.RectGetScore->Y()};
  }
  // Leaf k of the 9 x 9 views: the leaf picture (in the board's coordinates) and its kana text (in
  // the leaf's), and whether the kana blinks.
  struct LeafView {
    bool shown;
    float x, y, width, height;
    std::u16string kana;
    bool kanaShown;
    scene::Argb kanaColor;
    float kanaX, kanaY;
    bool blinking;
  };
  LeafView Leaf(int k) const {
    const scene::Image& leaf = *f_.Leaf.at(k);
    const scene::Text& kana = *f_.TextMoji.at(k);
    return {leaf.Visible(), leaf.X(),     leaf.Y(),     leaf.Width(), leaf.Height(),
            kana.Str(),     kana.Visible(), kana.Color(), kana.X(),     kana.Y(),
            f_.ColorAni.at(k)->Running()};
  }

  // What the window's own queries answer: the catalogue, the level, the files' names and contents
  // a save would write, and whether Timer1 would rest now.
  std::u16string ReadingOf(int n) const { return f_.ReadingOf(n); }
  std::u16string WrittenFormOf(int n) const { return f_.WrittenFormOf(n); }
  std::vector<RubySpan> FuriganaOf(int n) const { return f_.FuriganaOf(n); }
  Level LevelName() const { return f_.LevelName(); }
  bool Timer1Rests() const { return f_.Timer1Rests(); }
  std::string RecordFile(Level level) const { return f_.RecordFile(level); }
  std::string SetteiFile(Level level) const { return f_.SetteiFile(level); }
  std::string DataFile(const char* name) const { return f_.DataFile(name); }
  std::string AssetPath(const char* relative) const { return f_.AssetPath(relative); }
  TIniText ReadSettei(Level level) const { return f_.ReadSettei(level); }
  TDataRec RecordOfGame(Level level) const { return f_.RecordOfGame(level); }
  TSetteiContent SetteiOfGame() const { return f_.SetteiOfGame(); }
  std::optional<std::string> SavedGameRefusal(const TDataRec& rec, const TIniText& settei) const {
    return f_.SavedGameRefusal(rec, settei);
  }

  // A control of the window by its component's name ("RectSound", "BtnZukan"), for what no look
  // above gives: the layout, and where a click goes. A name the window has no control of, or a
  // control of another kind than C, throws std::out_of_range.
  template <class C = scene::Control>
  const C& View(std::string_view name) const {
    const C* view = dynamic_cast<const C*>(Find(f_.scene_.Root(), name));
    if (!view) throw std::out_of_range("the window has no control " + std::string(name) + " of that kind");
    return *view;
  }

  // Leaf k's picture and its kana text as controls, for where a click goes and what is drawn over
  // what; the views of all 81 leaves exist from start-up on.
  const scene::Image& LeafControl(int k) const { return Made(f_.Leaf.at(k)); }
  const scene::Text& KanaControl(int k) const { return Made(f_.TextMoji.at(k)); }
  std::array<const scene::Image*, kLeafViews> Leaves() const {
    std::array<const scene::Image*, kLeafViews> leaves{};
    std::copy(f_.Leaf.begin(), f_.Leaf.end(), leaves.begin());
    return leaves;
  }
  // The furigana over the written form, as many as it has made so far.
  const std::vector<scene::Text*>& Furigana() const { return f_.TextFurigana; }
  const BoardCursor& Cursor() const { return f_.Cursor; }

  // The window's animations and its timer, for what they are set to; a test that hooks one or
  // holds it still takes it through Probe::Writable.
  const scene::ColorAnimation& Flash(int k) const { return Made(f_.ColorAni.at(k)); }  // leaf k's blink
  const scene::FloatAnimation& FlightX(int k) const { return Made(f_.FloatAniX.at(k)); }
  const scene::FloatAnimation& FlightY(int k) const { return Made(f_.FloatAniY.at(k)); }
  const scene::Timer& Timer1() const { return Made(f_.Timer1); }
  const scene::FloatAnimation& TitleFade() const { return Made(f_.FloatAniTitle); }
  const scene::ColorAnimation& RenzokuWarning() const { return Made(f_.ColorAniRenzokuFuseikai); }
  const scene::FloatAnimation& BadgeFlightX() const { return Made(f_.FloatAniGetScore_X); }
  const scene::FloatAnimation& BadgeFlightY() const { return Made(f_.FloatAniGetScore_Y); }
  const scene::BitmapListAnimation& SnailStripLeft() const { return Made(f_.BitmapListAni_L); }
  const scene::BitmapListAnimation& SnailStripRight() const { return Made(f_.BitmapListAni_R); }

  // The level's record buffer: what start-up read and each save of the level wrote.
  const TDataRec& Record(Level level) const { return level == Level::Easy ? f_.DataRec_Easy : f_.DataRec_Hard; }
  bool Loading() const { return f_.GameLoading; }

 private:
  // A view the window has not made (before FormCreate) fails the test that looks at it.
  template <class T>
  static const T& Made(const T* view) {
    if (!view) throw std::logic_error("the window has not made that view yet");
    return *view;
  }
  static const scene::Control* Find(const scene::Control& c, std::string_view name) {
    if (c.Name() == name) return &c;
    for (const scene::Control* child : c.Children())
      if (const scene::Control* found = Find(*child, name)) return found;
    return nullptr;
  }

  const TForm1& f_;
};

// The two looks tests take most, in short: Game(f).NN, Rules(f).FlyingLeaf.
inline const TGameState& Game(const TForm1& form) { return Looks(form).Game(); }
inline const TRuleState& Rules(const TForm1& form) { return Looks(form).Rules(); }

// The looks above, and the few situations a test starts from that no player can reach quickly. A
// situation is given as a whole value (the game's state, a part of the rules' own state, a level's
// record, the run's extra proverbs), so a test never leaves the window half changed. The moves
// themselves go through GameHost's clicks and clock.
class Probe : public Looks {
 public:
  explicit Probe(TForm1& form) : Looks(form), f_(form) {}

  // A control of the window by name, for a test that sets it as a host or the program would (its
  // check mark, whether it is enabled or shown) where no player's move can.
  template <class C = scene::Control>
  C& Use(std::string_view name) {
    return const_cast<C&>(View<C>(name));
  }

  // The window's rule steps and handlers, called as the rules or a host call them, for a test that
  // starts from the middle of a rule.
  void MakeMondai() { f_.MakeMondai(); }
  void OfferResume() { f_.OfferResume(); }
  void LayoutLeafs() { f_.LayoutLeafs(); }
  void ResetMojiViews() { f_.ResetMojiViews(); }
  void ShowKanaOnLeaf(int k, const std::u16string& kana) { f_.ShowKanaOnLeaf(k, kana); }
  void RefreshStatus(TForm1::ScoreLabels scores) { f_.RefreshStatus(scores); }
  void RefreshStatus() { f_.RefreshStatus(); }
  void ShowScoreBadge(const std::u16string& text, scene::Argb color) { f_.ShowScoreBadge(text, color); }
  void ShowSeikai(int32_t n) { f_.ShowSeikai(n); }
  void MeetProverb(int proverbNo) { f_.MeetProverb(proverbNo); }
  void PlaySoundEffect(GameSound sound) { f_.PlaySoundEffect(sound); }
  void Speak(const std::string& cp932Notation) { f_.Speak(cp932Notation); }
  void Speak(std::u16string_view notation) { f_.Speak(notation); }
  void SaveGame(Level level) { f_.SaveGame(level); }
  void LoadGame(Level level) { f_.LoadGame(level); }
  void InstallState(TGameState state) { f_.InstallState(std::move(state)); }
  void ReadTuikaMondai() { f_.ReadTuikaMondai(); }
  TForm1::RecordRead ReadRecordFile(Level level, TDataRec& rec) { return f_.ReadRecordFile(level, rec); }
  std::vector<CarriedFile> CarryOutFiles() { return f_.CarryOutFiles(); }
  bool CarryIn(const CarriedSet& set) { return f_.CarryIn(set); }
  void BtnUndoClick(scene::Control& sender) { f_.BtnUndoClick(sender); }
  void BtnZukanClick() { f_.BtnZukanClick(); }
  void BtnTuikaMondaiClick() { f_.BtnTuikaMondaiClick(); }

  // All 81 leaf pictures, for a test that hooks their clicks.
  const std::array<scene::Image*, kLeafViews>& Leaves() { return f_.Leaf; }
  // The control's click as the program gives it, wherever the mouse is and whatever covers it.
  void Press(std::string_view name) { Use(name).Click(); }
  // A view, animation or timer a look gave, for a test that sets it, starts or stops it, or hooks
  // its handler to watch the moment it fires: Probe(f).Writable(Looks(f).Timer1()).SetEnabled(false).
  template <class T>
  T& Writable(const T& looked) {
    return const_cast<T&>(looked);
  }

  // The part Part of the state (TGameState, TWalk, TFlight, TPlayback) changed as a rule changes
  // it, in one step; nothing is drawn until the next event, so the labels that lag behind the state
  // keep their pace. To replace the game as a load does, views and labels included, use ChangeState.
  template <class Part, class Edit>
  void Change(Edit change) {
    Part part = static_cast<const Part&>(f_);
    change(part);
    static_cast<Part&>(f_) = std::move(part);
  }
  // The run's own proverbs, in the order the proverb file gives them, none posed yet.
  void UseExtraProverbs(std::vector<std::u16string> written, std::vector<std::u16string> readings) {
    TExtraProverbs extras;
    extras.TuikaJukugos = static_cast<int32_t>(written.size());
    extras.TuikaShutudaiSumi.assign(written.size(), false);
    extras.TuikaJukugo = std::move(written);
    extras.TuikaYomi = std::move(readings);
    static_cast<TExtraProverbs&>(f_) = std::move(extras);
  }
  // The level's record buffer as reading its record file at start-up leaves it.
  void TakeRecord(Level level, const TDataRec& rec) { (level == Level::Easy ? f_.DataRec_Easy : f_.DataRec_Hard) = rec; }
  // Reads the level's record file as start-up does: a record that passes its check becomes the
  // level's buffer, a refused one leaves the buffer as it was.
  TForm1::RecordRead ReadRecord(Level level) {
    TDataRec rec = Record(level);
    const TForm1::RecordRead read = f_.ReadRecordFile(level, rec);
    if (read == TForm1::RecordRead::Taken) TakeRecord(level, rec);
    return read;
  }
  // The level's record buffer changed by change (given a TDataRec&), then taken as above.
  template <class Edit>
  void ChangeRecord(Level level, Edit change) {
    TDataRec rec = level == Level::Easy ? f_.DataRec_Easy : f_.DataRec_Hard;
    change(rec);
    TakeRecord(level, rec);
  }
  // The title has ended without its demonstration being played: the window waits for a question.
  void EndTitle() { f_.Title = false; }
  // A save is awaited, as every caller of SaveGame waits for the one it asks for.
  void AwaitSave() { f_.IsSaved = false; }
  // Does act while a game is being loaded: a level button then changes without a level switch.
  template <class Act>
  void WhileLoading(Act act) {
    f_.GameLoading = true;
    act();
    f_.GameLoading = false;
  }

 private:
  TForm1& f_;
};

}  // namespace numabe::testhost
