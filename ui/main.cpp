// linkload: start-up. Creates the three windows, shows the main one and runs the event loop until
// the main window asks the program to end.
#include <QApplication>

#include "program_windows.h"
#include "quit_when_shown.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication::setQuitOnLastWindowClosed(false);
  RegisterFontSubstitutes();
  KeepNothingBetweenStarts();

  ProgramWindows program;
  EndProgramWhenAsked(program.Form1(), &program.Form3());
  program.Form1().show();
  // For the start-up benchmark only.
  if (qEnvironmentVariableIsSet("LINKLOAD_QUIT_WHEN_SHOWN")) QuitWhenFirstShown(program.Form1());
  return application.exec();
}
