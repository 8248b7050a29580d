// Where the game's dialogs appear: over the middle of the game window.
#pragma once

class QWidget;

namespace numabe::qt {

// Moves dialog so that its centre lies on the centre of the window it belongs to (its parent's
// window) when that window is on screen; otherwise on the centre of the primary screen. Kept
// inside the screen's available area either way.
void CentreOnOwner(QWidget& dialog);

}  // namespace numabe::qt
