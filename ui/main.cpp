// linkload: start-up. Creates the three windows, shows the main one and runs the event loop until
// the main window asks the program to end.
#include <QApplication>
#include <QWindow>

#include "program_windows.h"

namespace {

// For the start-up benchmark (bench/startup_bench.cpp) only: with LINKLOAD_QUIT_WHEN_SHOWN set,
// the program ends as soon as its main window is first on screen, painted.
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
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication::setQuitOnLastWindowClosed(false);
  RegisterFontSubstitutes();
  KeepNothingBetweenStarts();

  ProgramWindows windows = CreateProgramWindows();
  EndProgramWhenAsked(*windows.Form1);
  windows.Form1->show();
  QuitWhenExposed quitWhenShown;
  if (qEnvironmentVariableIsSet("LINKLOAD_QUIT_WHEN_SHOWN")) {
    windows.Form1->windowHandle()->installEventFilter(&quitWhenShown);
  }
  return application.exec();
}
