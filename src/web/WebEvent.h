// The events the page queues for the host, as numabe_take_event hands them over.
#pragma once

namespace numabe::web {

enum class EventKind {
  None = 0,
  PointerDown = 1,   // scene x, y; 1 when a mouse (hover is tracked for mice only)
  PointerUp = 2,     // scene x, y
  PointerMove = 3,   // scene x, y (mouse)
  PointerLeave = 4,
  Key = 5,           // PageKey, 1 when held down (repeat), 1 with Shift
  Resize = 6,        // the canvas must be fitted and painted again
  DialogAnswer = 7,  // 0 OK or はい, 1 いいえ, 2 closed without an answer (Escape)
  EditorOk = 8,
  EditorCancel = 9,
  ZukanChoose = 10,  // the entry's index
  ZukanClose = 11,
  Hidden = 12,       // the page was hidden: it may never come back (a tablet closes tabs unasked)
  PictureLoaded = 13,
  ZukanSaveFiles = 14,  // the collection window's ファイルに保存
  ZukanReadFiles = 15,  // the player picked files to read in (js/carry.js holds them)
};

// The keys the page passes on; all others stay with the browser.
enum class PageKey { Up = 1, Down = 2, Left = 3, Right = 4, Activate = 5, Tab = 6 };

}  // namespace numabe::web
