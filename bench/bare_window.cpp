// The yardstick of the start-up figure: the least a Qt Widgets program does to put a main window
// on screen. It creates the application and one empty main window of the program's size, shows
// it, and ends as soon as the window is first on screen, painted. With --text the window holds
// one line of text as well, so the start-up of a window that shows any text at all (the font
// set-up it needs) can be read off beside it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstring>

#include "quit_when_shown.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.setGeometry(159, 97, 591, 463);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    window.setCentralWidget(new QLabel(QStringLiteral("Program Load Address")));
  }
  window.show();
  QuitWhenFirstShown(window);
  return application.exec();
}
