// The main window TForm1: its components, the 81 leaf views and its services, over the game state.
#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardCursor.h"
#include "app/DrawnWaits.h"
#include "app/GameSounds.h"
#include "app/RuleState.h"
#include "game/AssetFiles.h"
#include "game/Board.h"
#include "app/Services.h"
#include "game/Catalogue.h"
#include "game/Furigana.h"
#include "services/CarriedFiles.h"
#include "store/Collection.h"
#include "store/FileSystem.h"
#include "store/GameState.h"
#include "store/Level.h"
#include "store/RecordCheck.h"
#include "store/RecordLayout.h"
#include "store/SetteiFile.h"
#include "scene/Scene.h"

namespace numabe {

namespace testhost {
class Looks;
class Probe;
}

// Colours of the game (ARGB).
namespace colors {
inline constexpr scene::Argb Cornsilk = 0xFFFFF8DC;
inline constexpr scene::Argb Aqua = 0xFF00FFFF;
inline constexpr scene::Argb OrangeRed = 0xFFFF4500;
inline constexpr scene::Argb OldLace = 0xFFFDF5E6;
inline constexpr scene::Argb DarkSlateGray = 0xFF2F4F4F;
inline constexpr scene::Argb Gold = 0xFFFFD700;
inline constexpr scene::Argb BlueViolet = 0xFF8A2BE2;
inline constexpr scene::Argb DeepPink = 0xFFFF1493;
inline constexpr scene::Argb Azure = 0xFFF0FFFF;
inline constexpr scene::Argb Red = 0xFFFF0000;
inline constexpr scene::Argb AliceBlue = 0xFFF0F8FF;
inline constexpr scene::Argb GhostWhite = 0xFFF8F8FF;
inline constexpr scene::Argb Indigo = 0xFF4B0082;
inline constexpr scene::Argb BoardGreen = 0x3000FF00;
inline constexpr scene::Argb MessageBlack = 0x50000000;
}  // namespace colors

inline constexpr int kLeafViews = kGridSide * kGridSide;  // the fixed 9 x 9 grid of leaf views
inline constexpr int kMondaiSlots = kRecordSlots;

// The main window: its components and views over the game state and the rules' own state it
// inherits, so that the rules read and write the fields by their names. Both are private bases:
// the hosts read them as State() and Rules(), the tests through the test host's looks.
class TForm1 : private TGameState, private TRuleState {
  // The test host's looks and probe: tests read what the window keeps private through them, and
  // set up their situations through them as whole values.
  friend class testhost::Looks;
  friend class testhost::Probe;

 public:
  // The window's client area is 778 x 580; the scene must be made with that size.
  TForm1(scene::Scene& scene, const Services& services);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  static constexpr float kClientWidth = 778;
  static constexpr float kClientHeight = 580;
  // The answer field's font size; a long answer is written smaller (ShowAnswer).
  static constexpr float kKaitoFontSize = 18;
  static inline const std::u16string kCaption = u"ぬまべのとかげさん";

  // Window events.
  void FormCreate();
  void FormDestroy();

  // ---- the components the hosts read (owned by the scene): the browser host's report of the
  // buttons, toggles, texts and leaves, and the keyboard cursor's board ----
  scene::Rectangle* RectLeafs = nullptr;
  scene::Text* TextKaito = nullptr;
  scene::Text* TextSeikai = nullptr;
  scene::RadioButton* RadioButtonEasy = nullptr;
  scene::RadioButton* RadioButtonHard = nullptr;
  scene::CheckBox* CheckBoxTensai = nullptr;
  scene::Button* BtnShutudai = nullptr;
  scene::Button* BtnHint = nullptr;
  scene::Button* BtnUndo = nullptr;
  scene::Button* BtnSeikairei = nullptr;
  scene::CheckBox* CheckBoxSound = nullptr;
  scene::Button* BtnTuikaMondai = nullptr;
  scene::Text* TextMsg = nullptr;
  scene::Image* ImgTitle = nullptr;
  // The keyboard's leaf cursor over the board (beyond the window's design).
  BoardCursor Cursor{*this};
  // The leaf views: the leaf pictures and their kana's blinks.
  std::array<scene::Image*, kLeafViews> Leaf{};
  std::array<scene::ColorAnimation*, kLeafViews> ColorAni{};

  // ---- the window's own flags and counter that the browser host's report reads ----
  bool Title = false;
  bool IsSaved = false;
  // Grows with every question posed (beyond the window's design); a playback start that waits for
  // the score badge is dropped when a question was posed meanwhile.
  int32_t MondaiSerial = 0;

  // ---- what the hosts read beside the components above ----
  // The proverb collection's button (ことわざ図鑑, beyond the window's design): it stands above the
  // button panel and is enabled exactly when BtnShutudai is.
  scene::Button* BtnZukan = nullptr;
  // The kana colour rule: aqua for っゃゅょ, cornsilk for every other text.
  static scene::Argb KanaColor(const std::u16string& kana);
  // The score labels lag behind the state on purpose: the score label until the score badge has
  // landed, the high score label until the question after a game clear. A refresh names those it
  // brings up to date; the counters and the hint count always follow the state.
  struct ScoreLabels {
    bool score = false;
    bool highScore = false;
  };
  // The game as a value: what a save packs, what a test starts a situation from.
  const TGameState& State() const { return *this; }
  // The rules' own state beside the game: the walk, the flight, the playback, the extra proverbs.
  const TRuleState& Rules() const { return *this; }
  // The window's close query: saves the current level's game unless the title or its board is showing.
  // Always allows the close (a failed save has been told), so the player can always quit.
  bool FormCloseQuery();
  static inline const std::u16string kRecordRefusedMessage =
      u"保存されたゲームの記録が壊れているため、読み込みませんでした。";
  static inline const std::u16string kSaveFailedMessage = u"ゲームを保存できませんでした。";
  enum class RecordRead { Missing, Taken, Refused };
  // Where the window's design pictures are read from before FormCreate has found the data folder.
  static std::string DesignPicturePath(IFolders& folders, const char* relative);
  scene::Scene& TheScene() { return scene_; }

 private:
  // Below, what only the window itself uses: the handlers are reached through the scene's events
  // (a click, a tick, an animation's end), and the tests reach the window as a player would.

  // The rules' steps and queries: the handlers, the hosts' events and one another call them; the
  // test host's probe reaches them for a test that starts from the middle of a rule.
  // ---- the proverb collection (ことわざ図鑑), beyond the window's design ----
  // The player completed a proverb: a built-in one not met before joins the collection file.
  void MeetProverb(int proverbNo);
  // Opens the collection window modally; it also carries the player's files out and in.
  void BtnZukanClick();

  // ---- carrying the player's files to and from another computer ----
  // The player's files as they are to be carried: the game on the board is saved first, as a close
  // saves it, so the set holds it as it stands.
  std::vector<CarriedFile> CarryOutFiles();
  // Takes a set read in by the host: a refused one is told (naming the file at fault) and nothing
  // changes; a good one replaces the stored files in one step after a Yes/No question that names
  // them. True when the files were replaced: the game in memory is then no longer the stored one,
  // nothing of it is saved again (CarriedIn), and the host starts the game afresh from the files.
  bool CarryIn(const CarriedSet& set);

  // ---- board views ----
  void LayoutLeafs();
  void ResetMojiViews();
  // Shows kana on leaf k's text in its colour, and makes that colour the flash's stop colour.
  void ShowKanaOnLeaf(int k, const std::u16string& kana);

  // ---- catalogue ----
  // Reading of proverb n (1..166 built-in, 167.. extra); empty for an unknown number.
  std::u16string ReadingOf(int n) const;
  // Written form of proverb n, on the same numbering; empty for an unknown number.
  std::u16string WrittenFormOf(int n) const;
  // The furigana of proverb n's written form: the catalogue's own for a built-in proverb, worked
  // out from the written form and the reading for an extra one.
  std::vector<RubySpan> FuriganaOf(int n) const;

  // ---- status display ----
  // Writes the status labels from the state: the one place a rule's change reaches them.
  void RefreshStatus(ScoreLabels scores);
  void RefreshStatus() { RefreshStatus(ScoreLabels{}); }
  void ShowScoreBadge(const std::u16string& text, scene::Argb color);

  // ---- question generation ----
  void MakeMondai();

  // ---- title ----
  // The end of the title screen: the offer to go on with a saved game, or the prompt to start.
  void OfferResume();

  // ---- the snail's walk and eating ----
  // What a tick of Timer1 would do now: start the title demonstration, settle the leaf cursor, or
  // take a step of a walk. When it would do none of these the timer rests (scene::Timer::Resting):
  // a game waiting for the player wakes its host only for what it shows.
  bool Timer1Rests() const;

  // ---- the written form on show ----
  // Shows proverb n's written form with its furigana, shrunk as a whole when it would reach the
  // score panel.
  void ShowSeikai(int32_t n);

  // ---- undo ----
  void BtnUndoClick(scene::Control& sender);

  // ---- saving ----
  // Saves the game as the level's saved game and sets IsSaved when done.
  void SaveGame(Level level);
  // The level being played, after the level radio buttons.
  Level LevelName() const;

  // ---- files read at start-up ----
  void ReadTuikaMondai();

  // ---- the extra-proverb editor ----
  // Opens the editor dialog on the player's proverb file modally; the running game keeps its list.
  void BtnTuikaMondaiClick();

  // ---- sound and speech, gated by the sound check box ----
  void PlaySoundEffect(GameSound sound);
  // Speaks a catalogue notation (CP932 bytes, as in SpeakMoji) or a notation given as text.
  void Speak(const std::string& cp932Notation);
  void Speak(std::u16string_view notation);

  // ---- saved games and the level switch (SaveGame and OfferResume are declared above) ----
  // Replaces the whole game, views included, by the level's record buffer and settings file.
  // A buffer that does not pass the record check is reported and nothing changes.
  void LoadGame(Level level);
  // Replaces the game as a whole by state, the last step of a load: the game on the board ends
  // (its playback, its walk, a kana in flight), state becomes the game, and the board, the snail,
  // the answer field, the labels and the buttons show it. The level's buttons stay as they are.
  // A state no board can show (a side outside 3..9, a Map smaller than NN x NN, the snail off the
  // board) is refused with std::invalid_argument before anything changes; a checked record never
  // gives one.
  void InstallState(TGameState state);

  // Reads the level's record file into rec when it passes the record check against the level's
  // settings file; a refused file is left as it was, and so is rec. A record beside a settings
  // file that cannot be read or decoded is refused.
  RecordRead ReadRecordFile(Level level, TDataRec& rec);
  // Why the record cannot be loaded with this settings file and this run's proverbs, or nothing.
  std::optional<std::string> SavedGameRefusal(const TDataRec& rec, const TIniText& settei) const;
  std::string RecordFile(Level level) const;  // record_easy.dat / record_hard.dat
  std::string SetteiFile(Level level) const;  // Settei_Easy.ini / Settei_Hard.ini
  // The level's settings file; an absent or unreadable one reads as empty.
  TIniText ReadSettei(Level level) const;
  // The record a save writes, starting from the level's buffer.
  TDataRec RecordOfGame(Level level) const;
  // The texts a save writes into the settings file.
  TSetteiContent SetteiOfGame() const;

  // Joins a file name to the data folder (UTF-8 path for the file system).
  std::string DataFile(const char* name) const;
  // A file beside the executable, e.g. "Data/leaf.png" (UTF-8 path).
  std::string AssetPath(const char* relative) const;


  // ---- the other components of the main window (owned by the scene) ----
  scene::Rectangle* RectTokagesan_L = nullptr;
  scene::BitmapListAnimation* BitmapListAni_L = nullptr;
  scene::Rectangle* RectTokagesan_R = nullptr;
  scene::BitmapListAnimation* BitmapListAni_R = nullptr;
  scene::Rectangle* RectKaito = nullptr;
  scene::Rectangle* RectSeikai = nullptr;
  // Over the written form: its furigana (as many as it has runs, the rest hidden), and the
  // transparent button that speaks the proverb again (beyond the window's design).
  std::vector<scene::Text*> TextFurigana;
  scene::Button* BtnKikinaoshi = nullptr;
  scene::Rectangle* Rectangle2 = nullptr;
  scene::Text* LblScore = nullptr;
  scene::Text* LblHighScore = nullptr;
  scene::Rectangle* Rectangle1 = nullptr;
  scene::Text* LblSeikaiCount = nullptr;
  scene::Text* LblFuseikaiCount = nullptr;
  scene::Text* LblRenzokuFuseikaiCount = nullptr;
  scene::ColorAnimation* ColorAniRenzokuFuseikai = nullptr;
  scene::Text* LblHintCount = nullptr;
  scene::GroupBox* GroupBoxGameLevel = nullptr;
  scene::Rectangle* RectTensai = nullptr;
  scene::Rectangle* Rectangle3 = nullptr;
  scene::Image* ImgBtnKaito = nullptr;
  scene::Rectangle* RectSound = nullptr;
  scene::Rectangle* RectMsg = nullptr;
  scene::FloatAnimation* FloatAniTitle = nullptr;
  scene::Image* ImgLogo = nullptr;
  scene::Image* Image1 = nullptr;
  scene::Rectangle* RectGetScore = nullptr;
  scene::FloatAnimation* FloatAniGetScore_X = nullptr;
  scene::FloatAnimation* FloatAniGetScore_Y = nullptr;
  scene::Text* TextGetScore = nullptr;
  scene::Timer* Timer1 = nullptr;
  scene::Image* ImgBtnZukan = nullptr;
  // The leaf views' kana texts and their flights; the saved game's fields come from TGameState.
  std::array<scene::Text*, kLeafViews> TextMoji{};
  std::array<scene::FloatAnimation*, kLeafViews> FloatAniX{};
  std::array<scene::FloatAnimation*, kLeafViews> FloatAniY{};

  // ---- the window's own fields ----
  std::u16string DataFolda;  // documents folder + "/ゆうぐれ木箱堂/NumabeTokagesanData", no trailing '/'
  std::u16string Folda;      // executable folder, with a trailing '/'
  uint32_t FhMe = 0;         // the speech instance: 1 once created
  std::array<std::u16string, kCatalogueSize + 1> Q;       // readings by proverb number 1..166
  std::array<std::u16string, kCatalogueSize + 1> Seikai;  // written forms
  std::array<std::string, kCatalogueSize + 1> SpeakMoji;  // speech notations, CP932 bytes
  std::u16string SeikaiBun;
  // The built-in proverbs the player has completed, on both levels; kept in the data folder.
  MetProverbs Zukan;
  // The collection file exists but could not be read at start-up: the player has been told, and
  // the file is left untouched for the rest of the run.
  bool ZukanFileKept = false;
  // The stored files were replaced by a carried set this run.
  bool CarriedIn = false;
  // The player has been told that the level's record file was refused (at start-up or at a level
  // switch). A refused file is never offered: a switch to its level starts a new game.
  bool RecordRefused_Easy = false;
  bool RecordRefused_Hard = false;

  // ---- reading the levels' files ----
  // The level's settings file as ReadSettei gives it, but nothing when the file is there and cannot
  // be read or decoded.
  std::optional<TIniText> ReadSetteiIfReadable(Level level) const;

  // ---- the levels' record buffers, as read at start-up and written by each save ----
  TDataRec DataRec_Easy{};
  TDataRec DataRec_Hard{};
  // A load is under way: the level buttons it sets switch no level.
  bool GameLoading = false;

  // ---- the button pictures and the leaf template, only the window itself sets them ----
  scene::Image* ImgBtnShutudai = nullptr;
  scene::Image* ImgBtnHint = nullptr;
  scene::Image* ImgBtnRepeat = nullptr;
  scene::Image* ImgBtnTuikaMondai = nullptr;
  scene::Text* Text1 = nullptr;

  // ---- the written form on show and the collection ----
  // The proverb number whose written form is on show; 0 while none is.
  int32_t SeikaiBunNo = 0;
  // The collection file's text as read at start-up, with the readings met since added: what the
  // next write puts in the file, so no line it held is ever lost.
  std::string ZukanText;
  // The meaning line ("意味：" + meaning) while TextMsg shows it; empty when it shows none.
  std::u16string ImiHyojiBun;
  // A collection file that could not be written has been reported; it is told once a run.
  bool ZukanHozonErrorReported = false;
  // Reads the collection at start-up; a missing or damaged file gives an empty one, an unreadable
  // one is reported and kept.
  void ReadZukan();
  // A proverb has just been completed: its meaning goes to an empty message line.
  void ShowImi(int proverbNo);
  // The next kana is eaten: the meaning line goes, a message of the game stays.
  void ClearImi();
  // Clears the written form on show.
  void ClearSeikai();
  // A click (or Enter) on the written form: a built-in proverb is spoken once more when the sound
  // is on. Nothing of the game changes.
  void BtnKikinaoshiClick(scene::Control& sender);

  // ---- carrying files ----
  // The message for a refused set.
  std::u16string CarryRefusalMessage(const CarryRefusal& refusal) const;

  // ---- board views ----
  // Draws the laid-out board from the state: the kana at home on their leaves (blinking where
  // HintHyoji is set, and the kana the snail walks to), the snail on its cell, the answer field,
  // and the kana eaten last waiting hidden at the answer field while an undo can fly it home. A
  // running animation keeps what it moves: a flying kana's place is its flight's. Every handler
  // ends with it, so it only writes what differs and restarts no running blink.
  void ShowBoard();

  // ---- catalogue ----
  void FillCatalogue();

  // ---- status display and title ----
  void FloatAniGetScore_YFinish(scene::Animation& sender);
  void FloatAniTitleFinish(scene::Animation& sender);
  // The level whose saved game the title end offers, or nothing when none is worth resuming.
  std::optional<Level> ResumableLevel();
  // The offer at the title end was closed without an answer (Escape, the title bar's close).
  bool ResumeUnanswered = false;
  // Before a new game's first question: asks the offer again when it is still unanswered. True
  // when the question may be posed (No, or nothing to ask); Yes loads the saved game and a
  // question closed again without an answer leaves everything as it is, and both give false.
  bool AnswerResumeOffer();

  // ---- the snail's walk and eating ----
  void LeafClick(scene::Control& sender);
  void Timer1Timer(scene::Timer& sender);
  // The parts of Timer1Rests.
  bool TitleStartDue() const;
  bool WalkStepDue() const;
  void MushiArrive();
  void SendMoji();

  // ---- judging, the playback, hints and the question flow ----
  void MojiIdoFinish(scene::Animation& sender);
  // Counts one incorrect question, with its penalty. True when it is the fifth in a row: the game
  // is then over (GameOver is set), and the caller announces it.
  bool CountFuseikai();
  void BtnSeikaireiClick(scene::Control& sender);
  void FindSeikaiIkisaki();
  void BtnHintClick(scene::Control& sender);
  // Marks the cell's kana as hinted (it blinks), and counts the hint with its cost.
  void ShowHint(int row, int col);
  void BtnShutudaiClick(scene::Control& sender);
  void CheckBoxTensaiChange(scene::Toggle& sender);
  void StartNewGame();

  // ---- saving and the files read at start-up ----
  // The save after each judged question: the current level's game, waiting until it is written.
  void SaveCurrentLevel();
  void ReadSavedRecords();
  // Before anything is read from the data folder: a save killed half-way is finished from its
  // journal, and the temporary files a crash left are removed.
  void RecoverSavedFiles();
  // The files of a level's save that its journal holds but could not put in place at start-up
  // (by their normal paths): read in place of what is on disk until that level saves again.
  std::vector<TFileContent> UnfinishedSaves_;
  // A saved file as the game should see it: the unfinished save's content, or the file on disk.
  std::optional<std::string> ReadSavedFile(const std::string& file,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max()) const;
  // After a wait that took no clicks (speech, the playback's standstill): a press on 中止 given
  // meanwhile stops the playback now; any other click of the wait is lost.
  void StopIfAskedMeanwhile();

  // ---- saved games and the level switch ----
  // The question slots' proverb numbers in this run: an extra proverb of the record is found in the
  // run's list by the written form the settings file gives, or joins the list.
  std::array<int32_t, kRecordSlots> TakeExtraProverbs(const TDataRec& rec, const TIniText& settei);
  // The change handler of RadioButtonEasy: saves the level left, offers the chosen level's game.
  void RadioButtonEasyChange(scene::Toggle& sender);
  // The same told for the levels whose record files were refused, naming them (やさしい, むずかしい)
  // and the names their files will be kept under.
  // withAsides false leaves out where refused files will be kept (a carried file is never kept).
  std::u16string RecordRefusedMessage(bool easy, bool hard, bool withAsides = true) const;
  // The readings a record's slots take with this settings file and this run's proverbs; the
  // settings file must outlive the result.
  TRecordReadings RecordReadings(const TIniText& settei) const;
  // What the names of a refused level's record and settings file get before the level's first
  // save (".damaged-YYYYMMDD-HHMMSS"), so that no save overwrites what may still be recovered;
  // empty once they are moved, or when nothing was refused.
  std::string AsideSuffix_Easy;
  std::string AsideSuffix_Hard;
  // The level's record file was refused: it is marked so, and the name it goes to is chosen.
  void RefuseRecordFile(Level level);
  // Moves the level's refused files aside, if any wait; false when they could not be moved (so
  // the save must not go on).
  bool MoveRefusedFilesAside(Level level);
  // Something is there by that name in the data folder's file system, a file or not.
  bool Occupied(const std::string& file) const;
  const Services& TheServices() const { return services_; }

  void CreateComponents();
  void CreateLeafViews();
  void ConnectEvents();

  // Shows a result picture (a file under the executable's folder) over the board.
  void ShowResultPicture(const char* picture);
  // The answer field shows KaitoranHyojiBun, written smaller when it would reach past KaitoRoom;
  // its frame takes the text's size.
  void ShowAnswer();
  // How wide the answer field may grow: up to the score panel, clear of the labels and the level box.
  float KaitoRoom() const;
  // Makes the cell the walk's target, which blinks until its kana has landed, and searches the
  // snail's route to it.
  void SearchRouteTo(int row, int col);
  // The cell with the given question slot and kana position, if one is on the board.
  std::optional<TCellPos> FindCell(int32_t mondaiSlot, int32_t mojiNo, bool withKanaOnly) const;
  // The playback's own steps after a kana has landed, and its end.
  void LeadPlayback();
  // The end of the playback: after its last proverb, or when it finds no next kana to walk to.
  void FinishPlayback();
  // Ends a running or stopped playback as its stop does, before a new game or a loaded game.
  void EndPlayback();
  // Stops a kana's flight, to the answer field or back to its leaf, so that it lands without effect:
  // the kana stays on its leaf and the snail stands where it came from.
  void CancelFlight();
  // Puts the board back as the question was posed, for the playback.
  void RebuildBoard();
  // The undo return: the kana is back on its leaf and the snail steps off it.
  void UndoReturn();
  // On the easy level the first two kana still on the board of the proverb in slot `slot` blink.
  void BlinkFirstKana(int32_t slot);
  // A point in a kana text's parent, its leaf.
  struct LeafPoint {
    float X = 0;
    float Y = 0;
  };
  // Where leaf k's kana stands on its leaf.
  LeafPoint KanaHome(int k) const;
  // Where leaf k's kana lands in the answer field: just right of the answer text, never past the
  // answer field's room.
  LeafPoint LandingPoint(int k) const;
  // Both snail pictures stand on cell (row, col).
  void PlaceSnail(int row, int col);
  // Judges a question whose board has just been emptied.
  void JudgeQuestion();
  // Compares the whole answer with the question's readings; a match is shown, spoken and counted.
  void MatchAnswer();
  void AnnounceGameOver();
  // No free hint is left and the score cannot pay for one.
  bool NoHintLeft() const;

  // Every handler opens with one: whichever way it returns, the board and the labels then show
  // the state. An exception on its way to the host's error report is left to it.
  class ShownOnReturn {
   public:
    explicit ShownOnReturn(TForm1& form) : form_(form), exceptions_(std::uncaught_exceptions()) {}
    ~ShownOnReturn() noexcept(false) {
      if (std::uncaught_exceptions() > exceptions_) return;
      form_.ShowBoard();
      form_.RefreshStatus();
    }
    ShownOnReturn(const ShownOnReturn&) = delete;
    ShownOnReturn& operator=(const ShownOnReturn&) = delete;

   private:
    TForm1& form_;
    int exceptions_;
  };
  // The board and the labels from the state; also before every wait the rules make.
  void ShowState() {
    ShowBoard();
    RefreshStatus();
  }
  // The leaf whose kana, eaten last, waits hidden at the answer field for an undo; -1 when none.
  int WaitingLeaf() const;

  scene::Scene& scene_;
  DrawnDialogs drawnDialogs_;
  DrawnPump drawnPump_;
  Services services_;
  bool kikinaoshichu_ = false;  // the proverb is being spoken again; a click meanwhile does nothing
};

// A counter as a fixed number of decimal digits with leading zeros; negative values unpadded;
// a value too wide for the field shows that many hyphens.
std::u16string ZeroPad(int32_t value, int32_t width);

}  // namespace numabe
