// The extra-proverb editor's rules: which file it shows, and saving the memo as the player's file.
#include <utility>
#include <vector>

#include "game/AssetFiles.h"
#include "store/Cp932TextFile.h"
#include "store/TuikaMondaiFile.h"
#include "store/Unit2.h"
#include "text/Utf.h"

namespace numabe {

TForm2::TForm2(IDialogs& dialogs, IEditorDialog& window, std::u16string dataFolda, std::u16string folda,
               IFileSystem& files)
    : dialogs_(dialogs), window_(window), dataFolda_(std::move(dataFolda)), folda_(std::move(folda)), files_(files) {}

std::string TForm2::PlayerFile() const { return ToUtf8(dataFolda_) + "/" + kTuikaMondaiFileName; }

std::string TForm2::TemplateFile() const { return ToUtf8(folda_) + assets::TuikaMondaiTemplate; }

void TForm2::Execute() {
  // The player's file while there is one (anything standing in its place is reported as
  // unreadable), else the template.
  Cp932TextFile file = ReadCp932TextFile(PlayerFile(), files_);
  if (file.status == Cp932TextFile::Status::Missing) file = ReadCp932TextFile(TemplateFile(), files_);
  if (file.status == Cp932TextFile::Status::Missing) {
    dialogs_.ShowMessage(u"ファイルがありません。");
    return;
  }
  if (file.status == Cp932TextFile::Status::Unreadable) {
    dialogs_.ShowMessage(u"ファイルを読み込めませんでした。");
    return;
  }

  // One file line per memo line; the line end after the last line opens no empty line of its own.
  Memo1.clear();
  const std::vector<std::u16string> lines = SplitLines(file.text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) Memo1 += u'\n';
    Memo1 += lines[i];
  }

  window_.ShowModal(Memo1, EditorButtons{
                               [this](const std::u16string& text) {
                                 Memo1 = text;
                                 return BtnOKClick();
                               },
                               [this] { BtnCancelClick(); },
                           });
}

bool TForm2::BtnOKClick() {
  if (!WriteCp932Lines(PlayerFile(), SplitLines(Memo1), files_)) {
    // The text stays in the open window; the old file is untouched.
    dialogs_.ShowMessage(u"保存できませんでした。");
    return false;
  }
  Memo1.clear();
  return true;
}

void TForm2::BtnCancelClick() { Memo1.clear(); }

}  // namespace numabe
