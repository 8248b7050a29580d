// Centring dialogs on the game window.
#include "qt/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace numabe::qt {

// Centres the dialog on its owner's frame, title bar included, or on the primary screen, then
// keeps it within the available area. It uses the dialog's current size, so that must be settled
// first.
void CentreOnOwner(QWidget& dialog) {
  QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  QScreen* screen = owner && owner->isVisible() ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : available.center();
  QPoint topLeft = centre - QPoint(dialog.width() / 2, dialog.height() / 2);
  if (!available.isEmpty()) {
    // For a dialog wider than the screen, std::max keeps clamp's upper bound from dropping below
    // its lower one.
    topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - dialog.width())));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() - dialog.height())));
  }
  dialog.move(topLeft);
}

}  // namespace numabe::qt
