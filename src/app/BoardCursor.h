// The keyboard player's leaf cursor: which leaf of the board the arrows point at, and the control
// whose focus ring shows it above the leaves.
#pragma once
#include "scene/Controls.h"

namespace numabe {

class TForm1;

// The cursor is hidden until the first key on the board: a mouse player never sees it. It then
// starts on a leaf next to the snail, moves one leaf per arrow and stops at the board's edges;
// Space or Enter clicks its leaf the way the mouse does. Keys do nothing while the board takes no
// clicks (a walk, a flight, a playback). After a new board is laid (a new question, a loaded game)
// it starts next to the snail again.
class BoardCursor {
 public:
  explicit BoardCursor(TForm1& form) : form_(form) {}
  BoardCursor(const BoardCursor&) = delete;
  BoardCursor& operator=(const BoardCursor&) = delete;

  // Makes the cursor's control above the leaves and the snail; once, after the leaf views.
  void Create();
  // The control that takes the board's keys and whose focus ring is the cursor; null before Create.
  scene::Rectangle* View() const { return view_; }

  bool Shown() const { return shown_; }
  int Row() const { return row_; }
  int Col() const { return col_; }

  // The key handler of the cursor's control. Returns whether the key did something.
  bool TakeKey(scene::Key key);
  // The board has been laid out for a new question or a loaded game: the cursor is hidden until
  // the snail has its place, then starts next to it (see Settle).
  void BoardChanged();
  // Puts a cursor that waits for the new board next to the snail and shows it again; called on
  // every timer tick, so it follows the board right after the question is laid.
  void Settle();
  // Whether Settle would do anything now.
  bool SettleDue() const;
  // The snail has been brought in front of the leaves; the cursor goes back above it.
  void StayOnTop();

 private:
  // The board takes a key as it takes a click: a board is laid and the snail is ready.
  bool BoardTakesKeys() const;
  // Puts the cursor on a leaf next to the snail: the one in the given direction when it lies on
  // the board, otherwise the first neighbour carrying a kana, otherwise any neighbour.
  void StartNextToSnail(scene::Key toward);
  // Fits the control to the cursor's leaf.
  void Place();

  TForm1& form_;
  scene::Rectangle* view_ = nullptr;
  int row_ = 0;
  int col_ = 0;
  bool shown_ = false;    // a key has shown the cursor
  bool pending_ = true;   // a new board waits for the cursor to start next to the snail
};

}  // namespace numabe
