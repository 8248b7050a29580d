// The game's message boxes: Japanese buttons whatever the desktop's language, over the middle of
// the game window, and a question that tells an answer from a box closed without one.
#pragma once
#include <QMessageBox>
#include <QString>

#include "services/Dialogs.h"

namespace numabe::qt {

class GameMessageBox : public QMessageBox {
 public:
  // A message with one button "OK".
  GameMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent);

  // Makes the box a question with the buttons "はい" (the default) and "いいえ".
  void MakeQuestion();
  // Runs the box modally and tells what the player did: Yes or No for the buttons, Cancelled
  // for Escape and for closing the box from its title bar. A message box answers Yes for OK.
  Answer Run();

  // Shows a message with OK modally.
  static void Tell(QWidget* parent, Icon icon, const QString& title, const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QAbstractButton* yes_ = nullptr;
  QAbstractButton* no_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace numabe::qt
