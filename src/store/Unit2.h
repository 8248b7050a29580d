// The extra-proverb editor TForm2: the file it opens, and saving the edited text as the player's file.
#pragma once
#include <string>

#include "services/Dialogs.h"
#include "services/Editor.h"
#include "store/FileSystem.h"

namespace numabe {

class TForm2 {
 public:
  // dataFolda and folda are the main window's data folder (no trailing '/') and executable
  // folder (with one); the editor reads nothing else from it. Every read and write of its files
  // goes through files.
  TForm2(IDialogs& dialogs, IEditorDialog& window, std::u16string dataFolda, std::u16string folda,
         IFileSystem& files = RealFileSystem());

  static inline const std::u16string kCaption = u"追加問題の編集";

  // Opens the editor on the player's file, or on the template while the player has none, and
  // returns when it has closed. A file that is missing or cannot be read is reported instead.
  void Execute();

  // OK: saves Memo1 as the player's file. True when saved (the memo is emptied and the window
  // closes); false after "保存できませんでした。", with Memo1 and any old file left as they were.
  bool BtnOKClick();
  // Cancel, and the title-bar close: the memo is emptied and nothing is written.
  void BtnCancelClick();

  // The memo's text, one file line per line, lines separated by '\n'.
  std::u16string Memo1;

  // The player's file and the template beside the executable (UTF-8 paths).
  std::string PlayerFile() const;
  std::string TemplateFile() const;

 private:
  IDialogs& dialogs_;
  IEditorDialog& window_;
  std::u16string dataFolda_;
  std::u16string folda_;
  IFileSystem& files_;
};

}  // namespace numabe
