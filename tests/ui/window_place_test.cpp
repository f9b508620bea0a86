#include <QScreen>

#include "window_test.h"

// Where the windows open: at their designed places where the screen has room for them, else
// wholly on screen and no larger than its available area. CTest runs this test on the screen as
// it is and again with QT_SCALE_FACTOR=2, which halves the screen the windows see.
class WindowPlaceTest : public WindowTest {
  Q_OBJECT

 private slots:
  void windowsOpenWhollyOnScreen_data();
  void windowsOpenWhollyOnScreen();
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
                                                     .arg(frame.x())
                                                     .arg(frame.y())
                                                     .arg(frame.width())
                                                     .arg(frame.height())
                                                     .arg(available.width())
                                                     .arg(available.height())));
  if (available.contains(designed)) QCOMPARE(frame.topLeft(), designed.topLeft());
}

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
