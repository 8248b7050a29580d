// The extra-proverb editor's window (TForm2's face): a modal dialog with the memo and its two buttons.
#pragma once
#include <QDialog>

#include "services/Editor.h"

class QPlainTextEdit;
class QPushButton;

namespace numabe::qt {

class EditorDialog : public QDialog, public IEditorDialog {
 public:
  // Caption "追加問題の編集", a fixed 640 x 480 client area, centred on the screen when shown.
  explicit EditorDialog(QWidget* parent = nullptr);

  void ShowModal(const std::u16string& text, const EditorButtons& buttons) override;

  // Cancel and the title-bar close: the owner is told, the memo emptied, the dialog closed.
  void reject() override;

  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

 protected:
  // Escape does not close the dialog: a stray key press must not throw away what was typed.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BtnOKClick();

  EditorButtons buttons_;
};

}  // namespace numabe::qt
