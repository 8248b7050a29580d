// Helpers of the saved-game tests: files in the data folder, a game in play, and the game state as text.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/GameFixture.h"
#include "host/Probe.h"
#include "store/RecordLayout.h"
#include "text/Utf.h"

namespace numabe::files {

using testhost::Game;
using testhost::Looks;
using testhost::Probe;

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string Bytes(const TRecordImage& image) { return std::string(image.begin(), image.end()); }

inline TDataRec RecordIn(const std::filesystem::path& p) {
  const std::string bytes = Slurp(p);
  TRecordImage image{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  return Unpack(image);
}

// A sound record of the title board saved before the first question: 3 x 3, every leaf eaten.
inline TDataRec TitleBoardRecord() {
  TDataRec rec;
  rec.NN = 3;
  rec.LeafCount = 9;
  rec.MondaiCount = 1;
  rec.OldKaitoranMojiCount = 1;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rec.RecordMap[r][c] = TSavedCell{-1, 0, r * 3 + c, false};
  rec.RecordMap[0][0].OldMondaiNo = -1;
  return rec;
}

// Ends the title and poses a question as the question button would.
inline void PoseQuestion(TForm1& f) {
  testhost::Probe(f).EndTitle();
  Probe(f).ResetMojiViews();
  Probe(f).MakeMondai();
}

// Eats n kana in the order the board was laid for, as the snail would: the last proverb first.
inline void EatInOrder(TForm1& f, int n) {
  testhost::ChangeState(f, [n](TGameState& s) {
    for (int eaten = 0; eaten < n; ++eaten) {
      bool found = false;
      for (int32_t slot = s.MondaiCount - 1; slot >= 0 && !found; --slot) {
        for (int32_t pos = 1; pos <= 17 && !found; ++pos) {
          for (int r = 0; r < s.NN && !found; ++r) {
            for (int c = 0; c < s.NN && !found; ++c) {
              TMap& cell = s.Map[r][c];
              if (cell.OldMondaiNo != slot || cell.OldMojiNo != pos || cell.Moji.empty()) continue;
              s.KaitoranHyojiBun += cell.Moji;
              cell.Moji.clear();
              s.Mushi.Tate = r;
              s.Mushi.Yoko = c;
              s.LeafMojiCount -= 1;
              found = true;
            }
          }
        }
      }
    }
  });
}

// Everything a saved game holds, and the views that show it, as text: a difference shows by name.
inline std::string Describe(const TForm1& f) {
  std::ostringstream o;
  o << "SeikaiCount=" << Game(f).SeikaiCount << " FuseikaiCount=" << Game(f).FuseikaiCount
    << " RenzokuFuseikaiCount=" << Game(f).RenzokuFuseikaiCount << " SeikaiBunCount=" << Game(f).SeikaiBunCount
    << " BunSeikai=" << Game(f).BunSeikai << " LeafCount=" << Game(f).LeafCount << " NN=" << Game(f).NN
    << "\nShutudaiSumi=";
  for (int n = 1; n <= kCatalogueSize; ++n) o << (Game(f).ShutudaiSumi[n] ? '1' : '0');
  o << " ShutudaiCount=" << Game(f).ShutudaiCount << "\nMondaiCount=" << Game(f).MondaiCount << " MondaiNo=";
  for (int32_t n : Game(f).MondaiNo) o << n << ',';
  o << "\nLeafMojiCount=" << Game(f).LeafMojiCount << " OldKaitoranMojiCount=" << Game(f).OldKaitoranMojiCount
    << " Kaitoran=" << ToUtf8(Game(f).KaitoranHyojiBun) << " OldKaitoran=" << ToUtf8(Game(f).OldKaitoranHyojiBun)
    << " TextKaito=" << ToUtf8(Looks(f).Answer()) << "\nMushi=" << Game(f).Mushi.Tate << ',' << Game(f).Mushi.Yoko
    << ',' << Game(f).Mushi.OldTate << ',' << Game(f).Mushi.OldYoko << ',' << Game(f).Mushi.Hoko << ','
    << Game(f).Mushi.Ido << '\n';
  for (int r = 0; r < Game(f).NN; ++r) {
    for (int c = 0; c < Game(f).NN; ++c) {
      const TMap& cell = Game(f).Map[r][c];
      const int k = LeafIndex(r, c);
      const std::u16string shown = Looks(f).Leaf(k).kanaShown ? Looks(f).Leaf(k).kana : u"";
      o << '[' << ToUtf8(cell.Moji) << '|' << ToUtf8(shown) << ' ' << cell.OldMondaiNo << ':'
        << cell.OldMojiNo << (cell.HintHyoji ? " hint" : "") << (Looks(f).Leaf(k).blinking ? " blink" : "") << ']';
    }
    o << '\n';
  }
  o << "SeikaiReiHyoji=" << Game(f).SeikaiReiHyoji << " IdoMojiIchi=" << Game(f).IdoMojiIchiTate << ','
    << Game(f).IdoMojiIchiYoko << " YarinaoshiCount=" << Game(f).YarinaoshiCount << " Clear=" << Game(f).Clear
    << " SeikaiSumiBunNo=" << Game(f).SeikaiSumiBunNo << " UseHintCount=" << Game(f).UseHintCount
    << " HintHyojichu=" << Game(f).HintHyojichu << " GameOver=" << Game(f).GameOver << "\nScore=" << Game(f).Score
    << " HighScore=" << Game(f).HighScore << " OldScore=" << Game(f).OldScore
    << " OldFuseikaiCount=" << Game(f).OldFuseikaiCount << " GameClear=" << Game(f).GameClear
    << " Easy=" << Looks(f).Checked().easy << " Hard=" << Looks(f).Checked().hard
    << "\nLabels=" << ToUtf8(Looks(f).ShownLabels().seikai) << ' ' << ToUtf8(Looks(f).ShownLabels().fuseikai) << ' '
    << ToUtf8(Looks(f).ShownLabels().renzoku) << ' ' << ToUtf8(Looks(f).ShownLabels().hint) << ' '
    << ToUtf8(Looks(f).ShownLabels().score) << '\n';
  return o.str();
}

}  // namespace numabe::files

namespace numabe::files {

// Clicks a leaf and lets the clock run until the snail has walked there and the kana has landed.
inline void EatByClick(testhost::GameHost& host, int row, int col) {
  TForm1& f = *host.form;
  const int32_t before = Game(f).LeafMojiCount;
  Probe(f).Writable(Looks(f).LeafControl(LeafIndex(row, col))).Click();
  for (int i = 0; i < 200 && Game(f).LeafMojiCount == before && !Game(f).GameOver; ++i) host.Advance(100);
  host.Advance(100);
}

// Solves the question on the board by clicking its kana in the order they were laid for.
inline void SolveByClicks(testhost::GameHost& host) {
  TForm1& f = *host.form;
  for (int32_t slot = Game(f).MondaiCount - 1; slot >= 0; --slot) {
    for (int32_t pos = 1;; ++pos) {
      bool laid = false;
      for (int r = 0; r < Game(f).NN; ++r)
        for (int c = 0; c < Game(f).NN; ++c)
          if (Game(f).Map[r][c].OldMondaiNo == slot && Game(f).Map[r][c].OldMojiNo == pos) {
            laid = true;
            if (!Game(f).Map[r][c].Moji.empty()) EatByClick(host, r, c);
          }
      if (!laid) break;
    }
  }
}

// Clicks the first n kana of the laid order (the proverb to complete first).
inline void EatFirstByClicks(testhost::GameHost& host, int n) {
  TForm1& f = *host.form;
  const int32_t slot = Game(f).MondaiCount - 1;
  for (int32_t pos = 1; pos <= n; ++pos)
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c)
        if (Game(f).Map[r][c].OldMondaiNo == slot && Game(f).Map[r][c].OldMojiNo == pos &&
            !Game(f).Map[r][c].Moji.empty()) {
          EatByClick(host, r, c);
        }
}

// Poses the next question with the question button.
inline void PressShutudai(testhost::GameHost& host) {
  Probe(*host.form).Press("BtnShutudai");
  host.Advance(100);
}

}  // namespace numabe::files
