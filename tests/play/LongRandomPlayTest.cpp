// Long random play over both levels with restarts from the saved files: after every event the game
// state is consistent, and every saved game reloads into the state that was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "files/SavedGames.h"
#include "play/GameInvariants.h"
#include "store/IniText.h"
#include "store/TuikaMondaiFile.h"
#include "text/Cp932.h"

namespace numabe::playtest {
namespace {

using files::Describe;
using files::Slurp;
using files::WriteBytes;
using testhost::ScriptedEditor;
namespace fs = std::filesystem;

// Seeds and events per seed. NUMABE_PLAY_SEED replays one seed, NUMABE_PLAY_EVENTS plays longer,
// NUMABE_PLAY_TRACE=n prints the game after every event from event n on.
constexpr uint32_t kSeeds = 8;
constexpr int kEventsPerSeed = 2000;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

// The player's proverb file: 14 header lines, then written form and reading, line by line.
std::u16string ProverbFileText(const std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
  std::u16string text;
  for (int i = 1; i <= 14; ++i) text += u"説明\n";
  for (const auto& [written, reading] : pairs) text += written + u"\n" + reading + u"\n";
  return text;
}

const std::vector<std::pair<std::u16string, std::u16string>> kOwnProverbs = {
    {u"猫に小判", u"ねこにこばん"}, {u"月とすっぽん", u"つきとすっぽん"}, {u"寝る子は育つ", u"ねるこはそだつ"}};
const std::vector<std::pair<std::u16string, std::u16string>> kMoreProverbs = {
    {u"笑う門には福来る", u"わらうかどにはふくきたる"}, {u"早起きは三文の徳", u"はやおきはさんもんのとく"}};

std::string Cp932Lines(const std::u16string& text) {
  std::u16string crlf;
  for (char16_t c : text) crlf += c == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, c);
  return cp932::Encode(crlf);
}

// The record with what a load deliberately changes, and with extra proverbs by a common number
// (each run numbers them after its own list; the settings file carries their texts).
TDataRec AsLoaded(TDataRec rec) {
  const bool titleBoard = std::all_of(rec.MondaiNo.begin(), rec.MondaiNo.end(), [](int32_t n) { return n == 0; });
  rec.YarinaoshiEnabled = false;
  if (!rec.SeikaiReiHyoji && rec.LeafMojiCount != 0 && !rec.GameOver && !titleBoard) {
    rec.Mushi.Ido = true;
  } else {
    rec.BunSeikai = false;
    rec.HintHyojichu = false;
  }
  for (int32_t& n : rec.MondaiNo) n = std::min(n, kCatalogueSize + 1);
  return rec;
}

std::string FirstDifference(const TDataRec& a, const TDataRec& b) {
  const TRecordImage x = Pack(a), y = Pack(b);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] != y[i]) return "byte " + std::to_string(i) + " of the record differs";
  }
  return {};
}

// The real files without forcing them onto the disk, so thousands of saves stay quick; it notes
// the files each save puts in place.
class UnsyncedFileSystem final : public IFileSystem {
 public:
  std::optional<std::string> Read(const fs::path& file, std::size_t limit) override {
    return RealFileSystem().Read(file, limit);
  }
  bool IsFile(const fs::path& file) noexcept override { return RealFileSystem().IsFile(file); }
  void Write(const fs::path& file, std::string_view bytes) override { RealFileSystem().Write(file, bytes); }
  void Flush(const fs::path&) override {}
  void Rename(const fs::path& from, const fs::path& to) override {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw FileError("rename " + to.string() + ": " + ec.message());
    replaced.insert(to.filename().string());
  }
  std::set<std::string> replaced;
  void Remove(const fs::path& file) noexcept override { RealFileSystem().Remove(file); }
  std::vector<std::string> List(const fs::path& folder) noexcept override { return RealFileSystem().List(folder); }
  std::string TimeStamp() override { return RealFileSystem().TimeStamp(); }
};

struct RandomPlay {
  uint32_t seed;
  std::mt19937 rng;
  bool careful;
  std::unique_ptr<GameHost> host;
  UnsyncedFileSystem unsynced;
  GameHost mirror;  // loads every saved game again
  std::map<std::string, std::string> seen;  // record files as last checked
  std::vector<std::pair<std::u16string, std::u16string>> proverbs = kOwnProverbs;
  std::deque<std::string> log;
  int restarts = 0;
  int reloads = 0;
  std::map<std::string, int> reached;

  explicit RandomPlay(uint32_t s) : seed(s), rng(s), careful(s % 2 == 0) {
    mirror.Create();
    mirror.FinishTitle();
    Start();
  }

  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  TForm1& F() { return *host->form; }

  // A new run of the program on the saved files (or on the proverb file alone at first).
  void Start() {
    std::map<std::string, std::string> files;
    if (host) {
      for (const auto& e : fs::directory_iterator(host->DataFolder())) files[e.path().filename().string()] = Slurp(e.path());
    } else {
      files[kTuikaMondaiFileName] = Cp932Lines(ProverbFileText(proverbs));
    }
    host.reset();
    host = std::make_unique<GameHost>(static_cast<uint32_t>(rng()));
    for (const auto& [name, bytes] : files) WriteBytes(host->DataFolder() / name, bytes);
    host->files.Use(unsynced);
    host->Create();
    // Some runs go on from a saved game near the board's growth, the game clear or the genius
    // level's end: the count is set on the title board, which is saved and loaded back.
    if (restarts == 0 && (careful || Roll(2) == 0)) {
      const int32_t from[] = {4, 14, 24, 29, 34};
      TForm1& f = F();
      host->FinishTitle();
      ChangeState(f, [&](TGameState& s) {
        s.SeikaiCount = from[Roll(5)];
        s.Score = s.OldScore = 1000 * Roll(30);
      });
      Probe(f).SaveGame(Level::Easy);
      if (testhost::Probe(f).ReadRecord(Level::Easy) == TForm1::RecordRead::Taken) Probe(f).LoadGame(Level::Easy);
      Note("start at " + std::to_string(Game(f).SeikaiCount) + " solved");
    }
  }

  void Note(const std::string& what) {
    log.push_back(what);
    if (log.size() > 15) log.pop_front();
  }

  std::string Trail() const {
    std::string t;
    for (const std::string& e : log) t += "\n  " + e;
    return t;
  }

  void AdvanceUntilStill(int64_t limitMs) {
    TForm1& f = F();
    for (int64_t t = 0; t < limitMs && (Rules(f).MushiAutoMove || Rules(f).FlyingLeaf >= 0); t += 100)
      host->Advance(100);
  }

  // One random event; returns what it was.
  std::string Event() {
    TForm1& f = F();
    host->dialogs.answers = {careful || Roll(3) != 0};  // a careful player always goes on with a saved game
    const int e = Roll(100);
    // A careful player eats only in the order that spells the proverbs, and so gets far.
    const int inOrder = careful ? 56 : 40;
    if (e < inOrder) {
      const auto next = host->NextInOrder();
      if (!next) return Wait();
      host->ClickLeaf(next->Tate, next->Yoko);
      AdvanceUntilStill(5000);
      return "the next kana in order at " + std::to_string(next->Tate) + "," + std::to_string(next->Yoko);
    }
    if (e < 52) {
      const int r = Roll(9), c = Roll(9);
      host->ClickLeaf(r, c);
      return "a click on leaf " + std::to_string(r) + "," + std::to_string(c);
    }
    if (e < 56) {
      const float x = static_cast<float>(Roll(static_cast<int>(TForm1::kClientWidth)));
      const float y = static_cast<float>(Roll(static_cast<int>(TForm1::kClientHeight)));
      host->scene.ClickAt(x, y);
      return "a click at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }
    if (e < 75) return Wait();
    if (e < 80) {
      // A careful player asks for the next question only when this one is over.
      if (careful && Game(f).LeafMojiCount > 0 && !Game(f).GameOver && !Game(f).SeikaiReiHyoji) return Wait();
      return Press(Looks(f).View<scene::Button>("BtnShutudai"), "the question button");
    }
    if (e < 84) return Press(Looks(f).View<scene::Button>("BtnHint"), "the hint button");
    if (e < 87) return Press(Looks(f).View<scene::Button>("BtnUndo"), "the undo button");
    if (e < 90)
      return careful && Roll(6) ? Wait() : Press(Looks(f).View<scene::Button>("BtnSeikairei"), "the example button");
    if (e < 93)
      return Roll(2) ? Press(Looks(f).View<scene::RadioButton>("RadioButtonEasy"), "やさしい")
                     : Press(Looks(f).View<scene::RadioButton>("RadioButtonHard"), "むずかしい");
    if (e < 95) {
      // Unchecking the genius box starts a new game: a careful player does it only at the very end.
      if (careful && Game(f).SeikaiCount < 35) return Wait();
      return Press(Looks(f).View<scene::CheckBox>("CheckBoxTensai"), "the genius box");
    }
    if (e < 97) return Press(Looks(f).View<scene::CheckBox>("CheckBoxSound"), "the sound box");
    if (e < 99) return Edit();
    return Restart();
  }

  std::string Wait() {
    const int ms = Roll(10) == 0 ? 5000 + Roll(20000) : Roll(2000);
    host->Advance(ms);
    return "a wait of " + std::to_string(ms) + " ms";
  }

  std::string Press(const scene::Control& c, const std::string& name) {
    const bool took = host->ClickCentreOf(c) == &c;
    if (took) ++reached[name];
    return name + (took ? "" : " (took no click)");
  }

  // What the game went through, for the check that the events reach every part of it.
  void Count() {
    TForm1& f = F();
    if (Game(f).GameOver) ++reached["a game over"];
    if (Game(f).GameClear) ++reached["a cleared game"];
    if (Game(f).SeikaiCount >= 30) ++reached["the genius level"];
    if (Game(f).NN >= 5) ++reached["a board of 5 x 5 or more"];
    if (Game(f).SeikaiReiHyoji && !Looks(f).Title()) ++reached["an example playback"];
    for (const std::u16string& q : host->dialogs.questions) {
      ++reached[q == u"前回の続きからゲームを始めますか？" ? "the offer at the title's end" : "the offer at a level switch"];
    }
    host->dialogs.questions.clear();
  }

  // The editor: cancelled, saved as shown, or saved with one more proverb (read at the next start).
  std::string Edit() {
    ScriptedEditor& editor = host->editor;
    editor.presses.clear();
    const int choice = Roll(3);
    if (choice == 0) {
      editor.presses.push_back(ScriptedEditor::Cancel());
    } else if (choice == 1 || proverbs.size() >= kOwnProverbs.size() + kMoreProverbs.size()) {
      editor.presses.push_back(ScriptedEditor::OkAsShown());
    } else {
      proverbs.push_back(kMoreProverbs[proverbs.size() - kOwnProverbs.size()]);
      std::u16string text = ProverbFileText(proverbs);
      text.pop_back();  // the memo holds no line after the last
      editor.presses.push_back(ScriptedEditor::Ok(text));
    }
    const bool took = host->ClickCentreOf("BtnTuikaMondai") == &Looks(F()).View<scene::Button>("BtnTuikaMondai");
    return std::string("the editor, ") + (choice == 0 ? "cancelled" : "saved") + (took ? "" : " (took no click)");
  }

  // Closing the window, then the program started again on the files it left.
  std::string Restart() {
    if (!F().FormCloseQuery()) return "a close that was refused";
    F().FormDestroy();
    const std::string checked = CheckSaves();
    if (!checked.empty()) return checked;
    ++restarts;
    Start();
    return "a close and a new start";
  }

  // Every record file written since the last look reloads into the state it holds.
  std::string CheckSaves() {
    for (const Level level : {Level::Easy, Level::Hard}) {
      const std::string name = RecordFileName(level);
      if (!unsynced.replaced.erase(name)) continue;
      const std::string bytes = Slurp(host->DataFolder() / name);
      if (seen[name] == bytes) continue;
      seen[name] = bytes;
      const std::string fault = ReloadFault(level, name, bytes);
      if (!fault.empty()) return std::string("the saved ") + (level == Level::Easy ? "Easy" : "Hard") + " game: " + fault;
      ++reloads;
    }
    return {};
  }

  std::string ReloadFault(Level level, const std::string& name, const std::string& bytes) {
    TForm1& m = *mirror.form;
    const std::string settei = SetteiFileName(level);
    WriteBytes(mirror.DataFolder() / name, bytes);
    WriteBytes(mirror.DataFolder() / settei, Slurp(host->DataFolder() / settei));
    TDataRec rec;
    if (Probe(m).ReadRecordFile(level, rec) != TForm1::RecordRead::Taken) {
      TRecordImage image{};
      std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
      return "refused: " + Looks(m).SavedGameRefusal(Unpack(image), Looks(m).ReadSettei(level)).value_or("its size");
    }
    testhost::Probe(m).TakeRecord(level, rec);
    testhost::Probe(m).Change<TGameState>([](TGameState& s) { s.HighScore = 0; });
    Probe(m).LoadGame(level);
    if (const std::string bad = BrokenInvariant(m); !bad.empty()) return "loaded, " + bad;
    Probe(m).Use<scene::CheckBox>("CheckBoxSound").SetChecked(rec.IsSound);
    if (const std::string diff = FirstDifference(AsLoaded(Looks(m).RecordOfGame(level)), AsLoaded(rec));
        !diff.empty()) {
      return "saved again after loading, " + diff;
    }
    const TIniText saved = Looks(m).ReadSettei(level);
    const TSetteiContent again = Looks(m).SetteiOfGame();
    if (again.Kaitoran != saved.ReadString(settei::kKaitoran, settei::kStr) ||
        again.OldKaitoran != saved.ReadString(settei::kOldKaitoran, settei::kStr)) {
      return "the answer field came back otherwise";
    }
    for (const TTuikaSlot& t : again.tuika) {
      if (t.Jukugo != saved.ReadString(settei::kTuikaMondai, settei::MondaiKey(t.slot)) ||
          t.Yomi != saved.ReadString(settei::kTuikaMondai, settei::YomiKey(t.slot))) {
        return "extra proverb " + std::to_string(t.slot) + " came back otherwise";
      }
    }
    return {};
  }

  // Messages the player may see in a run without faults.
  std::string UnexpectedMessage() {
    for (const std::u16string& m : host->dialogs.messages) {
      if (!m.ends_with(u"個の追加問題を読み込みました。")) return "the player was told: " + ToUtf8(m);
    }
    return {};
  }
};

TEST(RandomPlay, ThousandsOfEventsOverBothLevelsKeepTheGameConsistentAndEverySaveReloads) {
  const int only = EnvInt("NUMABE_PLAY_SEED", 0);
  const int events = EnvInt("NUMABE_PLAY_EVENTS", kEventsPerSeed);
  int restarts = 0, reloads = 0;
  std::map<std::string, int> reached;
  for (uint32_t seed = only ? only : 1; seed <= (only ? static_cast<uint32_t>(only) : kSeeds); ++seed) {
    RandomPlay play(seed);
    for (int i = 0; i < events; ++i) {
      const std::string what = play.Event();
      play.Note(std::to_string(i) + ": " + what);
      play.Count();
      if (i >= EnvInt("NUMABE_PLAY_TRACE", 1 << 30)) {
        std::printf("== %d: %s\n%sSeikaiReiHyoji=%d SeikaiIdo=%d MushiAutoMove=%d Ido=%d FlyingLeaf=%d Pending=%d\n", i,
                    what.c_str(), Describe(play.F()).c_str(), Game(play.F()).SeikaiReiHyoji, Rules(play.F()).SeikaiIdo,
                    Rules(play.F()).MushiAutoMove, Game(play.F()).Mushi.Ido, Rules(play.F()).FlyingLeaf,
                    Rules(play.F()).SeikaireiPending);
      }
      std::string fault = BrokenInvariant(play.F());
      if (fault.empty()) fault = play.CheckSaves();
      if (fault.empty()) fault = play.UnexpectedMessage();
      ASSERT_TRUE(fault.empty()) << "seed " << seed << " (replay with NUMABE_PLAY_SEED=" << seed << "), after event "
                                 << i << ": " << fault << "\nlast events:" << play.Trail() << "\nthe game now:\n"
                                 << Describe(play.F()) << "Title=" << Looks(play.F()).Title()
                                 << " SeikaiReiHyoji=" << Game(play.F()).SeikaiReiHyoji
                                 << " FlyingLeaf=" << Rules(play.F()).FlyingLeaf
                                 << "\ntold: " << ToUtf8(Looks(play.F()).Message());
    }
    restarts += play.restarts;
    reloads += play.reloads;
    for (const auto& [what, n] : play.reached) reached[what] += n;
  }
  if (only) return;
  // The events reached every part of the game they are meant to exercise.
  EXPECT_GT(restarts, 0);
  EXPECT_GT(reloads, 0);
  for (const char* part : {"a game over", "a cleared game", "the genius level", "a board of 5 x 5 or more",
                           "an example playback", "the offer at the title's end", "the offer at a level switch",
                           "the genius box", "the hint button", "the undo button", "やさしい", "むずかしい"}) {
    EXPECT_GT(reached[part], 0) << part;
  }
}

}  // namespace
}  // namespace numabe::playtest
