/*
 * Makes the program's windows before each test and destroys them after it, then checks that no
 * top-level widget remains.
 */
#include "window_test.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

QString Failure(const QString& text) {
  return boxes::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName()) +
         u'|' + text;
}

void WindowTest::init() { program = std::make_unique<ProgramFixture>(); }

void WindowTest::cleanup() {
  program.reset();
  QVERIFY(QApplication::topLevelWidgets().isEmpty());
}
