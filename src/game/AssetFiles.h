// The one list of the game's picture, sound and template files, used by the game and by the asset tool.
#pragma once
#include <string_view>

namespace numabe::assets {

// Every name is relative to the executable's folder and begins with the Data folder.
inline constexpr std::string_view kDataFolder = "Data/";

inline constexpr const char* Background = "Data/background.png";
inline constexpr const char* Leaf = "Data/leaf.png";
inline constexpr const char* SnailLeft = "Data/snail_left.png";
inline constexpr const char* SnailRight = "Data/snail_right.png";
inline constexpr const char* BtnShutudai = "Data/btn_shutudai.png";
inline constexpr const char* BtnHint = "Data/btn_hint.png";
inline constexpr const char* BtnUndo = "Data/btn_undo.png";
inline constexpr const char* BtnSeikairei = "Data/seikairei.png";
inline constexpr const char* BtnStop = "Data/stop.png";
inline constexpr const char* BtnTuikaMondai = "Data/btn_tuikamondai.png";
inline constexpr const char* BtnZukan = "Data/btn_zukan.png";
inline constexpr const char* Title = "Data/title.png";
inline constexpr const char* Logo = "Data/logo.png";

// Result pictures shown in the title picture's place.
inline constexpr const char* PicSeikai = "Data/seikai.png";
inline constexpr const char* PicKanzen = "Data/kanzen.png";
inline constexpr const char* PicFuseikai = "Data/fuseikai.png";
inline constexpr const char* PicGameOver = "Data/GameOver.png";
inline constexpr const char* PicGameClear = "Data/GameClear.png";
inline constexpr const char* PicNewRecord = "Data/newrecord.png";
inline constexpr const char* PicTensai = "Data/tensai.png";

// Sound effects.
inline constexpr const char* SndMojiIdo = "Data/MojiIdo.wav";
inline constexpr const char* SndKanzen = "Data/kanzen.wav";
inline constexpr const char* SndSeikai = "Data/seikai.wav";
inline constexpr const char* SndGameClear = "Data/gameclear.wav";
inline constexpr const char* SndFuseikai = "Data/fuseikai.wav";
inline constexpr const char* SndGameOver = "Data/gameover.wav";
inline constexpr const char* SndShutudai = "Data/shutudai.wav";

// The template of the player's proverb file.
inline constexpr const char* TuikaMondaiTemplate = "Data/tuikamondai.txt";

// The file's own name inside the Data folder, e.g. "leaf.png" for "Data/leaf.png".
constexpr std::string_view FileName(std::string_view relative) {
  return relative.starts_with(kDataFolder) ? relative.substr(kDataFolder.size()) : relative;
}

// A large picture the window shows in its first frame also lies beside itself uncompressed, with
// the same pixels: "background.png" gives "background.bmp". The desktop reads that copy, which needs
// no inflating, so the first frame waits less; the browser downloads the small PNG.
inline constexpr std::string_view kUncompressedSuffix = ".bmp";
constexpr bool HasUncompressedCopy(std::string_view file) {
  return file.ends_with("background.png");
}

}  // namespace numabe::assets
