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
  f.ResetMojiViews();
  f.MakeMondai();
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
  o << "SeikaiCount=" << f.SeikaiCount << " FuseikaiCount=" << f.FuseikaiCount
    << " RenzokuFuseikaiCount=" << f.RenzokuFuseikaiCount << " SeikaiBunCount=" << f.SeikaiBunCount
    << " BunSeikai=" << f.BunSeikai << " LeafCount=" << f.LeafCount << " NN=" << f.NN << "\nShutudaiSumi=";
  for (int n = 1; n <= kCatalogueSize; ++n) o << (f.ShutudaiSumi[n] ? '1' : '0');
  o << " ShutudaiCount=" << f.ShutudaiCount << "\nMondaiCount=" << f.MondaiCount << " MondaiNo=";
  for (int32_t n : f.MondaiNo) o << n << ',';
  o << "\nLeafMojiCount=" << f.LeafMojiCount << " OldKaitoranMojiCount=" << f.OldKaitoranMojiCount
    << " Kaitoran=" << ToUtf8(f.KaitoranHyojiBun) << " OldKaitoran=" << ToUtf8(f.OldKaitoranHyojiBun)
    << " TextKaito=" << ToUtf8(f.TextKaito->Str()) << "\nMushi=" << f.Mushi.Tate << ',' << f.Mushi.Yoko << ','
    << f.Mushi.OldTate << ',' << f.Mushi.OldYoko << ',' << f.Mushi.Hoko << ',' << f.Mushi.Ido << '\n';
  for (int r = 0; r < f.NN; ++r) {
    for (int c = 0; c < f.NN; ++c) {
      const TMap& cell = f.Map[r][c];
      const int k = LeafIndex(r, c);
      const std::u16string shown = f.TextMoji[k]->Visible() ? f.TextMoji[k]->Str() : u"";
      o << '[' << ToUtf8(cell.Moji) << '|' << ToUtf8(shown) << ' ' << cell.OldMondaiNo << ':'
        << cell.OldMojiNo << (cell.HintHyoji ? " hint" : "") << (f.ColorAni[k]->Running() ? " blink" : "") << ']';
    }
    o << '\n';
  }
  o << "SeikaiReiHyoji=" << f.SeikaiReiHyoji << " IdoMojiIchi=" << f.IdoMojiIchiTate << ',' << f.IdoMojiIchiYoko
    << " YarinaoshiCount=" << f.YarinaoshiCount << " Clear=" << f.Clear << " SeikaiSumiBunNo=" << f.SeikaiSumiBunNo
    << " UseHintCount=" << f.UseHintCount << " HintHyojichu=" << f.HintHyojichu << " GameOver=" << f.GameOver
    << "\nScore=" << f.Score << " HighScore=" << f.HighScore << " OldScore=" << f.OldScore
    << " OldFuseikaiCount=" << f.OldFuseikaiCount << " GameClear=" << f.GameClear
    << " Easy=" << f.RadioButtonEasy->Checked() << " Hard=" << f.RadioButtonHard->Checked() << "\nLabels="
    << ToUtf8(f.LblSeikaiCount->Str()) << ' ' << ToUtf8(f.LblFuseikaiCount->Str()) << ' '
    << ToUtf8(f.LblRenzokuFuseikaiCount->Str()) << ' ' << ToUtf8(f.LblHintCount->Str()) << ' '
    << ToUtf8(f.LblScore->Str()) << '\n';
  return o.str();
}

}  // namespace numabe::files

namespace numabe::files {

// Clicks a leaf and lets the clock run until the snail has walked there and the kana has landed.
inline void EatByClick(testhost::GameHost& host, int row, int col) {
  TForm1& f = *host.form;
  const int32_t before = f.LeafMojiCount;
  f.Leaf[LeafIndex(row, col)]->Click();
  for (int i = 0; i < 200 && f.LeafMojiCount == before && !f.GameOver; ++i) host.Advance(100);
  host.Advance(100);
}

// Solves the question on the board by clicking its kana in the order they were laid for.
inline void SolveByClicks(testhost::GameHost& host) {
  TForm1& f = *host.form;
  for (int32_t slot = f.MondaiCount - 1; slot >= 0; --slot) {
    for (int32_t pos = 1;; ++pos) {
      bool laid = false;
      for (int r = 0; r < f.NN; ++r)
        for (int c = 0; c < f.NN; ++c)
          if (f.Map[r][c].OldMondaiNo == slot && f.Map[r][c].OldMojiNo == pos) {
            laid = true;
            if (!f.Map[r][c].Moji.empty()) EatByClick(host, r, c);
          }
      if (!laid) break;
    }
  }
}

// Clicks the first n kana of the laid order (the proverb to complete first).
inline void EatFirstByClicks(testhost::GameHost& host, int n) {
  TForm1& f = *host.form;
  const int32_t slot = f.MondaiCount - 1;
  for (int32_t pos = 1; pos <= n; ++pos)
    for (int r = 0; r < f.NN; ++r)
      for (int c = 0; c < f.NN; ++c)
        if (f.Map[r][c].OldMondaiNo == slot && f.Map[r][c].OldMojiNo == pos && !f.Map[r][c].Moji.empty()) {
          EatByClick(host, r, c);
        }
}

// Poses the next question with the question button.
inline void PressShutudai(testhost::GameHost& host) {
  host.form->BtnShutudai->Click();
  host.Advance(100);
}

}  // namespace numabe::files
