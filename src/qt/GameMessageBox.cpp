// Message boxes with Japanese buttons, centred on the game window.
#include "qt/GameMessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "qt/DialogPlacement.h"

namespace numabe::qt {

GameMessageBox::GameMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
    : QMessageBox(icon, title, text, Ok, parent) {
  // The buttons' texts are set here, not taken from the desktop's language: a child on an English
  // desktop still reads them.
  yes_ = button(Ok);
  yes_->setText(QStringLiteral("OK"));
}

void GameMessageBox::MakeQuestion() {
  setStandardButtons(Yes | No);
  yes_ = button(Yes);
  no_ = button(No);
  yes_->setText(QStringLiteral("はい"));
  no_->setText(QStringLiteral("いいえ"));
  setDefaultButton(Yes);
}

Answer GameMessageBox::Run() {
  cancelled_ = false;
  exec();
  if (cancelled_) return Answer::Cancelled;
  if (clickedButton() == yes_) return Answer::Yes;
  if (no_ && clickedButton() == no_) return Answer::No;
  // A message box closed any way has been seen; a question closed without a button is unanswered.
  return no_ ? Answer::Cancelled : Answer::Yes;
}

void GameMessageBox::Tell(QWidget* parent, Icon icon, const QString& title, const QString& text) {
  GameMessageBox box(icon, title, text, parent);
  box.Run();
}

void GameMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  CentreOnOwner(*this);
}

void GameMessageBox::keyPressEvent(QKeyEvent* event) {
  // Escape leaves a question unanswered instead of counting as いいえ.
  if (event->matches(QKeySequence::Cancel)) {
    cancelled_ = true;
    reject();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

void GameMessageBox::closeEvent(QCloseEvent* event) {
  // Closed from the title bar: no button was pressed. The box closes as a dialog does.
  if (!clickedButton()) cancelled_ = true;
  QDialog::closeEvent(event);
}

}  // namespace numabe::qt
