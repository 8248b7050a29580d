// The one list of the game's picture, sound and template files, used by the game and by the asset tool.
#pragma once
#include <string>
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

// The pictures the window shows in its first frame also lie beside themselves stored as the
// painter draws them (qt/StoredPicture.h): "leaf.png" gives "leaf.pixels". The desktop maps these,
// which needs no inflating, converting, or any image reader, so the first frame waits less and the
// picture worker leaves the cores to the window; the browser downloads the small PNGs.
inline constexpr std::string_view kStoredSuffix = ".pixels";
inline constexpr const char* kStoredPictures[] = {Background, Leaf,    SnailLeft,    BtnShutudai,   BtnHint,
                                                  BtnUndo,    BtnZukan, BtnSeikairei, BtnTuikaMondai};

// Whether path names the file relative (one of the names above): that name itself, the file's own
// name, or any path whose last part it is.
constexpr bool Names(std::string_view path, std::string_view relative) {
  const std::string_view file = FileName(relative);
  if (path == relative || path == file) return true;
  return path.size() > file.size() && path.ends_with(file) && path[path.size() - file.size() - 1] == '/';
}

// Whether the picture at path lies stored too.
constexpr bool HasStoredCopy(std::string_view path) {
  for (std::string_view stored : kStoredPictures)
    if (Names(path, stored)) return true;
  return false;
}

// The name of the stored copy of the picture at path ("x.png" gives "x.pixels").
inline std::string StoredCopyOf(std::string_view path) {
  const std::string_view stem = path.ends_with(".png") ? path.substr(0, path.size() - 4) : path;
  return std::string(stem) + std::string(kStoredSuffix);
}

// The background is stored once more at the size the window draws it at a pixel ratio of 1 (the
// window's client area), scaled as the painter scales it: "background.778x580.pixels". That spares
// the first frame scaling it, which Qt shares out over a pool of threads.
constexpr bool HasStoredScaledCopy(std::string_view path) { return Names(path, Background); }
inline std::string StoredScaledCopyOf(std::string_view path, int width, int height) {
  const std::string_view stem = path.ends_with(".png") ? path.substr(0, path.size() - 4) : path;
  return std::string(stem) + '.' + std::to_string(width) + 'x' + std::to_string(height) + std::string(kStoredSuffix);
}

}  // namespace numabe::assets
