#include <QScreen>

#include "program_fixture.h"

// Where the windows open: at their designed places where the screen has room for them, else
// wholly on screen and no larger than its available area. CTest runs this test on the screen as
// it is and again with QT_SCALE_FACTOR=2, which halves the screen the windows see.
class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { program = std::make_unique<ProgramFixture>(); }
  void cleanup() {
    program.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }

  void windowsOpenWhollyOnScreen_data();
  void windowsOpenWhollyOnScreen();

 private:
  std::unique_ptr<ProgramFixture> program;
};

void WindowPlaceTest::windowsOpenWhollyOnScreen_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QRect>("designed");  // place and outer size
  QTest::newRow("main window") << "Form1" << QRect(159, 97, 599, 487);
  QTest::newRow("editor") << "Form3" << QRect(117, 110, 691, 436);
}

void WindowPlaceTest::windowsOpenWhollyOnScreen() {
  QFETCH(QString, window);
  QFETCH(QRect, designed);
  QWidget* shown = window == "Form1" ? static_cast<QWidget*>(&program->form1()) : &program->form3();
  shown->show();
  QVERIFY(QTest::qWaitForWindowExposed(shown));
  const QRect available = shown->screen()->availableGeometry();
  const QRect frame = shown->frameGeometry();
  QVERIFY2(available.contains(frame), qPrintable(QString("%1,%2 %3x%4 on %5x%6")
                                                     .arg(frame.x()).arg(frame.y())
                                                     .arg(frame.width()).arg(frame.height())
                                                     .arg(available.width()).arg(available.height())));
  if (available.contains(designed)) QCOMPARE(frame.topLeft(), designed.topLeft());
}

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
