// linkload: start-up. Creates the three windows, shows the main one and runs the event loop until
// the main window asks the program to end.
#include <QApplication>

#include "program_windows.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication::setQuitOnLastWindowClosed(false);
  RegisterFontSubstitutes();

  ProgramWindows windows = CreateProgramWindows();
  QObject::connect(windows.Form1.get(), &TForm1::closeRequested, &application,
                   &QCoreApplication::quit, Qt::QueuedConnection);
  windows.Form1->show();
  return application.exec();
}
