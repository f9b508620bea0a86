#include "quit_when_shown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class QuitWhenExposed : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window paints itself while it handles the event, before the queued exit is taken.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // exit(), not quit(), which would ask the windows to close first.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

void QuitWhenFirstShown(QWidget& window) {
  window.winId();  // makes the native window that is exposed
  QWindow* handle = window.windowHandle();
  handle->installEventFilter(new QuitWhenExposed(handle));
}
