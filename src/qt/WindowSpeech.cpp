// Speaking on a worker thread while the window's event loop paints and drops input.
#include "qt/WindowSpeech.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <exception>
#include <future>

#include "qt/GameWindow.h"

namespace numabe::qt {

InputHold::InputHold(QWidget* gameWindow) : gameWindow_(gameWindow) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() {
  QCoreApplication::instance()->removeEventFilter(this);
  for (const QPointer<QWidget>& w : closeAsked_) {
    if (!w) continue;
    // Posted, so the close runs from the event loop once the handler that waited has returned.
    QTimer::singleShot(0, w.data(), [w] {
      if (w) w->close();
    });
  }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // The game window's mouse reaches its held scene, on the way through the window's native
      // window first.
      return !gameWindow_ || (watched != gameWindow_ && watched != gameWindow_->windowHandle());
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    case QEvent::Close: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!widget || !widget->isWindow()) return false;
      bool known = false;
      for (const QPointer<QWidget>& w : closeAsked_) known = known || w == widget;
      if (!known) closeAsked_.emplace_back(widget);
      event->ignore();
      return true;
    }
    default:
      return false;
  }
}

void WindowSpeech::PlaySync(const std::u16string& notation, int speed) {
  // One voice at a time: the hold drops every click that could ask for another.
  if (speaking_) return;
  speaking_ = true;
  window_.PaintNow();
  std::exception_ptr failure;
  {
    InputHold hold(&window_);
    QEventLoop loop;
    auto worker = std::async(std::launch::async, [&] {
      try {
        inner_.PlaySync(notation, speed);
      } catch (...) {
        failure = std::current_exception();
      }
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.get();
  }
  speaking_ = false;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace numabe::qt
