// Carrying the player's files out to another computer and in from one: the set saved, checked, asked about and stored.
#include <algorithm>
#include <filesystem>

#include "app/Unit1.h"
#include "store/CarriedSet.h"
#include "store/SaveJournal.h"
#include "store/TuikaMondaiFile.h"
#include "text/Utf.h"

namespace numabe {
namespace {

const std::u16string kNothingChanged = u"\n保存されているゲームやファイルは、そのままです。";

// What a file is to the player, for the question before the files are replaced.
std::u16string WhatItHolds(const std::string& name) {
  if (name == RecordFileName(Level::Easy) || name == SetteiFileName(Level::Easy)) return u"「やさしい」の保存されたゲーム";
  if (name == RecordFileName(Level::Hard) || name == SetteiFileName(Level::Hard)) return u"「むずかしい」の保存されたゲーム";
  if (name == kTuikaMondaiFileName) return u"追加問題";
  return u"ことわざ図鑑";
}

}  // namespace

std::vector<CarriedFile> TForm1::CarryOutFiles() {
  // The game on the board goes into its files first, as a close would save it.
  if (!Title && !IsTitleBoard(*this) && !CarriedIn) {
    IsSaved = false;
    SaveGame(LevelName());
  }
  return StoredPlayerFiles(ToUtf8(DataFolda), services_.files);
}

std::u16string TForm1::CarryRefusalMessage(const CarryRefusal& refusal) const {
  const std::u16string file = u"「" + FromUtf8(refusal.file) + u"」";
  std::u16string text;
  switch (refusal.fault) {
    case CarryFault::Damaged: text = u"ファイルが壊れているため、読み込みませんでした。"; break;
    case CarryFault::Empty: text = u"このゲームのファイルが入っていないため、読み込みませんでした。"; break;
    case CarryFault::NotOurs: text = file + u"はこのゲームのファイルではないため、読み込みませんでした。"; break;
    case CarryFault::Twice: text = file + u"が二つ入っているため、読み込みませんでした。"; break;
    case CarryFault::TooMany: text = u"このゲームのファイルより多くのものが入っているため、読み込みませんでした。"; break;
    case CarryFault::TooLarge: text = file + u"がこのゲームのファイルにしては大きすぎるため、読み込みませんでした。"; break;
    case CarryFault::Unpaired: {
      const bool easy = refusal.file == RecordFileName(Level::Easy) || refusal.file == SetteiFileName(Level::Easy);
      const Level level = easy ? Level::Easy : Level::Hard;
      text = u"「" + FromUtf8(RecordFileName(level)) + u"」と「" + FromUtf8(SetteiFileName(level)) +
             u"」は一つのゲームの記録です。二つをいっしょに読み込んでください。";
      break;
    }
    case CarryFault::Record:
      text = RecordRefusedMessage(refusal.file == RecordFileName(Level::Easy),
                                  refusal.file == RecordFileName(Level::Hard), false);
      break;
    case CarryFault::Collection: text = u"ことわざ図鑑のファイルを読み込めませんでした。"; break;
  }
  return text + kNothingChanged;
}

bool TForm1::CarryIn(const CarriedSet& set) {
  if (set.refusal) {
    services_.dialogs.ShowMessage(CarryRefusalMessage(*set.refusal));
    return false;
  }
  const std::string folder = ToUtf8(DataFolda);
  auto stored = [this, &folder](const std::string& name) -> std::optional<std::string> {
    try {
      return services_.files.Read(std::filesystem::path(folder) / name, kLargestCarriedFile + 1);
    } catch (const FileError&) {
      return std::nullopt;
    }
  };
  if (auto refusal = CarriedSetRefusal(set.files, [this](int32_t n) { return Q[n]; }, stored)) {
    services_.dialogs.ShowMessage(CarryRefusalMessage(*refusal));
    return false;
  }

  // The question names what will be replaced, once each, in the order the files are listed.
  std::u16string listed;
  std::vector<std::u16string> said;
  for (const std::string& name : CarriedFileNames()) {
    for (const CarriedFile& f : set.files) {
      if (f.name != name) continue;
      const std::u16string what = WhatItHolds(name);
      if (std::find(said.begin(), said.end(), what) != said.end()) continue;
      said.push_back(what);
      listed += u"\n・" + what;
    }
  }
  // Closed without an answer, the files are left as they are: nothing is replaced unasked.
  if (services_.dialogs.Ask(u"読み込んだファイルで、いまのこのコンピューターの次のものを置き換えます。" + listed +
                                 u"\n置き換えたものは元に戻せません。よろしいですか？") != Answer::Yes) {
    return false;
  }
  try {
    StoreCarriedSet(set.files, folder, services_.files);
  } catch (const PartlyReplaced&) {
    // The journal stays: the next start finishes the replace, so the files then belong together.
    CarriedIn = true;
    services_.dialogs.ShowMessage(u"ファイルの一部しか保存できませんでした。次に始めるときに、読み込みを終えます。");
    return true;
  } catch (const FileError&) {
    services_.dialogs.ShowMessage(u"ファイルを保存できなかったため、読み込みませんでした。" + kNothingChanged);
    return false;
  }
  CarriedIn = true;
  services_.dialogs.ShowMessage(u"読み込みました。読み込んだゲームで、はじめから始めなおします。");
  return true;
}

}  // namespace numabe
