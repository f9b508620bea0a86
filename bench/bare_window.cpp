// The yardstick of the start-up figure: the least a Qt Widgets program does to put a main window
// on screen. It creates the application and one empty main window of the program's size, shows
// it, and ends as soon as the window is first on screen, painted. With --text the window holds
// one line of text as well, so the start-up of a window that shows any text at all (the font
// set-up it needs) can be read off beside it.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QWindow>
#include <cstring>

namespace {

// Ends the program once the watched window is first exposed, when control is back in the event
// loop: by then the window has been painted and flushed to the screen.
class QuitWhenExposed : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window paints itself while it handles the event, before the queued quit is taken.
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

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.setGeometry(159, 97, 591, 463);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    window.setCentralWidget(new QLabel(QStringLiteral("Program Load Address")));
  }
  window.show();
  QuitWhenExposed quit;
  window.windowHandle()->installEventFilter(&quit);
  return application.exec();
}
