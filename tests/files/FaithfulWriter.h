// Saved games as another program that follows the file format would write them: the record laid
// out byte by byte from the offset table, the settings file as ini text in CP932 with CR LF. Kept
// apart from the game's own writer, so a load is tested against the format, not against ourselves.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "host/Probe.h"
#include "text/Cp932.h"

namespace numabe::files {

using testhost::Game;
using testhost::Looks;

// Offsets of the record's fields.
namespace at {
inline constexpr std::size_t SeikaiCount = 0, FuseikaiCount = 4, RenzokuFuseikaiCount = 8, SeikaiBunCount = 12,
                             BunSeikai = 16, LeafCount = 20, NN = 24, ShutudaiSumi = 28, ShutudaiCount = 196,
                             MondaiCount = 200, MondaiNo = 204, LeafMojiCount = 284, OldKaitoranMojiCount = 288,
                             MushiTate = 292, MushiYoko = 296, MushiOldTate = 300, MushiOldYoko = 304,
                             MushiHoko = 308, MushiIdo = 312, SeikaiReiHyoji = 1612, IdoMojiIchiTate = 1616,
                             IdoMojiIchiYoko = 1620, YarinaoshiEnabled = 1624, YarinaoshiCount = 1628, Clear = 1632,
                             SeikaiSumiBunNo = 1636, UseHintCount = 1640, HintHyojichu = 1644, GameOver = 1645,
                             Score = 1648, HighScore = 1652, OldScore = 1656, OldFuseikaiCount = 1660,
                             GameClear = 1664, IsEasy = 1665, IsSound = 1666;
inline constexpr std::size_t Cell(int r, int c) { return 316 + 144 * r + 16 * c; }
}  // namespace at

inline void Put32(std::string& b, std::size_t offset, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
inline void Put8(std::string& b, std::size_t offset, bool v) { b[offset] = v ? 1 : 0; }

// The record a faithful writer saves for the game on the board, from a buffer of zeros.
inline std::string FaithfulRecord(const TForm1& f, bool easy) {
  std::string b(1668, '\0');
  Put32(b, at::SeikaiCount, Game(f).SeikaiCount);
  Put32(b, at::FuseikaiCount, Game(f).FuseikaiCount);
  Put32(b, at::RenzokuFuseikaiCount, Game(f).RenzokuFuseikaiCount);
  Put32(b, at::SeikaiBunCount, Game(f).SeikaiBunCount);
  Put8(b, at::BunSeikai, Game(f).BunSeikai);
  Put32(b, at::LeafCount, Game(f).LeafCount);
  Put32(b, at::NN, Game(f).NN);
  for (int n = 1; n <= 166; ++n) Put8(b, at::ShutudaiSumi + n - 1, Game(f).ShutudaiSumi[n]);
  Put32(b, at::ShutudaiCount, Game(f).ShutudaiCount);
  Put32(b, at::MondaiCount, Game(f).MondaiCount);
  for (int k = 0; k < 20; ++k) Put32(b, at::MondaiNo + 4 * k, Game(f).MondaiNo[k]);
  Put32(b, at::LeafMojiCount, Game(f).LeafMojiCount);
  Put32(b, at::OldKaitoranMojiCount, Game(f).OldKaitoranMojiCount);
  Put32(b, at::MushiTate, Game(f).Mushi.Tate);
  Put32(b, at::MushiYoko, Game(f).Mushi.Yoko);
  Put32(b, at::MushiOldTate, Game(f).Mushi.OldTate);
  Put32(b, at::MushiOldYoko, Game(f).Mushi.OldYoko);
  Put32(b, at::MushiHoko, Game(f).Mushi.Hoko);
  Put8(b, at::MushiIdo, Game(f).Mushi.Ido);
  for (int r = 0; r < Game(f).NN; ++r) {
    for (int c = 0; c < Game(f).NN; ++c) {
      const TMap& cell = Game(f).Map[r][c];
      Put32(b, at::Cell(r, c), cell.Moji.empty() ? -1 : cell.OldMojiNo);
      Put32(b, at::Cell(r, c) + 4, cell.OldMondaiNo);
      Put32(b, at::Cell(r, c) + 8, cell.OldMojiNo);
      Put8(b, at::Cell(r, c) + 12, cell.HintHyoji);
    }
  }
  Put8(b, at::SeikaiReiHyoji, Game(f).SeikaiReiHyoji);
  Put32(b, at::IdoMojiIchiTate, Game(f).IdoMojiIchiTate);
  Put32(b, at::IdoMojiIchiYoko, Game(f).IdoMojiIchiYoko);
  Put8(b, at::YarinaoshiEnabled, Game(f).YarinaoshiEnabled);
  Put32(b, at::YarinaoshiCount, Game(f).YarinaoshiCount);
  Put8(b, at::Clear, Game(f).Clear);
  Put32(b, at::SeikaiSumiBunNo, Game(f).SeikaiSumiBunNo);
  Put32(b, at::UseHintCount, Game(f).UseHintCount);
  Put8(b, at::HintHyojichu, Game(f).HintHyojichu);
  Put8(b, at::GameOver, Game(f).GameOver);
  Put32(b, at::Score, Game(f).Score);
  Put32(b, at::HighScore, Game(f).HighScore);
  Put32(b, at::OldScore, Game(f).OldScore);
  Put32(b, at::OldFuseikaiCount, Game(f).OldFuseikaiCount);
  Put8(b, at::GameClear, Game(f).GameClear);
  Put8(b, at::IsEasy, easy);
  Put8(b, at::IsSound, Looks(f).Checked().sound);
  return b;
}

// A settings file as ini text: each section a header line, its keys, an empty line; CP932, CR LF.
using IniSections = std::vector<std::pair<std::u16string, std::vector<std::pair<std::u16string, std::u16string>>>>;
inline std::string FaithfulIni(const IniSections& sections) {
  std::u16string text;
  for (const auto& [name, keys] : sections) {
    text += u"[" + name + u"]\r\n";
    for (const auto& [key, value] : keys) text += key + u"=" + value + u"\r\n";
    text += u"\r\n";
  }
  return cp932::Encode(text);
}

// The settings file of a question without extra proverbs, as a writer leaves it after a few saves.
inline std::string FaithfulSettei(const std::u16string& kaitoran, const std::u16string& oldKaitoran) {
  return FaithfulIni({{u"Kaitoran", {{u"Str", kaitoran}}}, {u"OldKaitoran", {{u"Str", oldKaitoran}}}});
}

}  // namespace numabe::files
