// The yardstick of the start-up figure: the least a Qt Widgets program does to put a main window
// on screen. It creates the application and one empty main window of the program's size, shows
// it, and ends as soon as the window is first on screen, painted. With --text the window holds
// one line of text as well, so the start-up of a window that shows any text at all (the font
// set-up it needs) can be read off beside it. With --fair it is the fair yardstick: a menu bar
// with the program's two menus, and a line of text in each of the fonts the program shows (found
// through the same substitutes), so that what is left over is the program's own doing.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>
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
  if (argc > 1 && std::strcmp(argv[1], "--fair") == 0) {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    auto* client = new QWidget;
    auto* lines = new QVBoxLayout(client);
    struct Face {
      const char* family;
      int pixels;
      bool bold;
    };
    for (const Face& face : {Face{"MS Sans Serif", 11, false}, Face{"MS Sans Serif", 11, true},
                             Face{"Courier New", 11, true}, Face{"Arial", 13, true}}) {
      auto* label = new QLabel(QStringLiteral("Program Load Address"));
      QFont font(QString::fromLatin1(face.family));
      font.setPixelSize(face.pixels);
      font.setBold(face.bold);
      label->setFont(font);
      lines->addWidget(label);
    }
    window.setCentralWidget(client);
    window.menuBar()->addMenu(QStringLiteral("&Program"))->addAction(QStringLiteral("&Load Files"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&Help"));
  }
  window.show();
  QuitWhenFirstShown(window);
  return application.exec();
}
