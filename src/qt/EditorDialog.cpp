// The extra-proverb editor's window: memo, OK and Cancel laid out as designed, shown modally.
#include "qt/EditorDialog.h"
#include "qt/DialogPlacement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>

#include "qt/GameFont.h"
#include "store/Unit2.h"

namespace numabe::qt {

EditorDialog::EditorDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdU16String(TForm2::kCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(640, 480);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(0, 0, 641, 401);
  Memo1->setFont(GameFont({}, 14));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);  // one file line is one memo line, as the player sees it
  Memo1->setTabChangesFocus(true);                 // Tab goes on to the buttons, as in any dialog

  auto makeButton = [this](const char* name, const QString& text, int x, int w) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, 429, w, 44);
    button->setFont(GameFont({}, 20));
    button->setAutoDefault(false);  // Enter belongs to the memo
    return button;
  };
  BtnOK = makeButton("BtnOK", QStringLiteral("OK"), 100, 117);
  BtnCancel = makeButton("BtnCancel", QStringLiteral("キャンセル"), 388, 125);
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void EditorDialog::ShowModal(const std::u16string& text, const EditorButtons& buttons) {
  buttons_ = buttons;
  Memo1->setPlainText(QString::fromStdU16String(text));
  Memo1->moveCursor(QTextCursor::Start);
  Memo1->setFocus();
  exec();
  buttons_ = {};
}

void EditorDialog::BtnOKClick() {
  if (!buttons_.ok) return;
  if (!buttons_.ok(Memo1->toPlainText().toStdU16String())) return;  // stays open with the text
  Memo1->clear();
  accept();
}

void EditorDialog::reject() {
  if (buttons_.cancel) buttons_.cancel();
  Memo1->clear();
  QDialog::reject();
}

void EditorDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void EditorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnOwner(*this);
}

}  // namespace numabe::qt
