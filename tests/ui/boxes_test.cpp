/*
 * Opens the message boxes for real and checks which answer each way of closing them gives, how
 * they are laid out, and that none opens once the program is ending. A box call doesn't return
 * until the box is answered, so a test first hands WhenModalOpens the code that will inspect and
 * close the box, then makes the call. The box state is shared by the whole program, so it is reset
 * before and after each test.
 */
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "program_fixture.h"

// The information and error boxes, shown for real and answered as a user would.
class BoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { boxes::ResetForTests(); }
  void cleanup() {
    boxes::ResetForTests();
    // A box still alive after its test would be found here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }

  void keysAnswerOkAndTheCloseButtonCancel_data();
  void keysAnswerOkAndTheCloseButtonCancel();
  void boxIsCentredModalAndWrapsAtHalfTheScreen();
  void noBoxShowsOnceTheProgramIsEnding();
};

void BoxesTest::keysAnswerOkAndTheCloseButtonCancel_data() {
  QTest::addColumn<int>("key");  // 0: closed through the title bar
  QTest::addColumn<bool>("error");
  QTest::addColumn<int>("answer");
  QTest::newRow("Enter") << int(Qt::Key_Return) << false << int(boxes::BoxAnswer::Ok);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << int(boxes::BoxAnswer::Ok);
  QTest::newRow("Space") << int(Qt::Key_Space) << true << int(boxes::BoxAnswer::Ok);
  QTest::newRow("Escape") << int(Qt::Key_Escape) << false << int(boxes::BoxAnswer::Ok);
  QTest::newRow("title bar") << 0 << true << int(boxes::BoxAnswer::Cancel);
}

void BoxesTest::keysAnswerOkAndTheCloseButtonCancel() {
  QFETCH(int, key);
  QFETCH(bool, error);
  QFETCH(int, answer);
  QString caption;
  // The caption is copied while the box is open, as the box may be gone when the call below
  // returns.
  WhenModalOpens([&](QWidget* box) {
    caption = box->windowTitle();
    if (key == 0) {
      box->close();  // what the title bar's close button and Alt+F4 do
    } else {
      // The OK button has the focus, as it has when the box opens.
      QWidget* target = box->focusWidget() ? box->focusWidget() : box;
      QTest::keyClick(target, Qt::Key(key));
    }
  });
  const boxes::BoxAnswer given = error ? boxes::ShowError("text") : boxes::ShowInformation("text");
  QCOMPARE(int(given), answer);
  QCOMPARE(caption, error ? QStringLiteral("Error") : QStringLiteral("Information"));
}

void BoxesTest::boxIsCentredModalAndWrapsAtHalfTheScreen() {
  // 200 times 10 characters make 2000, meant to be far too long for one line of half the screen's
  // width.
  const QString longText = QString("Duplicate ").repeated(200);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  WhenModalOpens([&](QWidget* box) {
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    auto* message = box->findChild<QLabel*>("message");
    QVERIFY(message);
    QVERIFY(message->wordWrap());
    QVERIFY(message->width() <= screen.width() / 2);
    // One pixel is allowed because the centre of a rectangle is rounded to whole pixels.
    QVERIFY(std::abs(box->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(box->frameGeometry().center().y() - screen.center().y()) <= 1);
    auto* ok = box->findChild<QPushButton*>("OK");
    QVERIFY(ok && ok->isDefault());
    QCOMPARE(box->findChildren<QPushButton*>().size(), 1);
    ok->click();
  });
  QCOMPARE(boxes::ShowInformation(longText), boxes::BoxAnswer::Ok);
}

void BoxesTest::noBoxShowsOnceTheProgramIsEnding() {
  // No code waits for a box here: the three calls must return by themselves and leave no entry in
  // the history.
  boxes::SetProgramClosing(true);
  QCOMPARE(boxes::ShowError("late"), boxes::BoxAnswer::Cancel);
  QCOMPARE(boxes::ShowInformation("late"), boxes::BoxAnswer::Cancel);
  boxes::ShowFailure("late");
  QVERIFY(boxes::History().empty());
}

QTEST_MAIN(BoxesTest)
#include "boxes_test.moc"
