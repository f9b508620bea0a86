#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "program_fixture.h"

// The program's texts as Boxes() lists them (caption, "|", text), written once for every window
// test.
inline const QString kPrompt =
    QStringLiteral("Information|Enter \"Program Load Addres\" simulating OS in the Edit Box");
inline const QString kHelp = QStringLiteral(
    "Information|Please refer to word document named \"Drelmoth.doc\" which comes with the "
    "package");
inline const QString kAbout = QStringLiteral("Information|By Tovin Marrel, 5820134");

// The box of a failure: its message under the title the program takes from its file name.
QString Failure(const QString& text);

// The base of every window test class: each test runs on the program's own windows, made afresh
// with the hooks of the boxes and dialogs reset, and must leave no window behind. A class that
// sets up more declares its own init() and calls this one first.
class WindowTest : public QObject {
  Q_OBJECT

 protected:
  TForm1& form1() { return program->form1(); }
  TForm3& form3() { return program->form3(); }

  std::unique_ptr<ProgramFixture> program;

 protected slots:
  void init();
  void cleanup();
};
