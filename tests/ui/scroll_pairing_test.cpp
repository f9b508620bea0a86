#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWheelEvent>

#include "contents_memo.h"
#include "window_test.h"

// The memory address column scrolls with the contents memo, row for row, whichever of the two
// the user scrolls and however: every contents line on screen has its own address beside it,
// and a line past the column's last address has none. The rows are read as they stand on screen:
// the memo's line and the column's entry at the same height.
//
// On X the pointer's input comes from the X server itself (xdotool), as a user's would; on the
// offscreen platform, which has no server, the same events are given to the widgets.
class ScrollPairingTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();

  void everyLineKeepsItsAddress_data();
  void everyLineKeepsItsAddress();
  void theAddressColumnScrollsTheMemoBack();
  void aSecondRunsAddressesScrollPastAShortListing();
  void noScrollBarAppearsWhereNoneWas();

 private:
  // GO! again without Load Files: the three sections' names meet their first entries, and each
  // duplicate box is answered Cancel.
  void LinkAgain() {
    for (int box = 0; box < 3; ++box) boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
    form1().BitBtn1Click();
    QTest::qWait(20);  // the list lays its new rows out
  }
  // Links a listing of `lines` full contents lines at 1000 and shows the window.
  void LinkListing(int lines);
  // Each visible row of the memo as "line: address", the address "-" where the column has none.
  QStringList RowsOnScreen();
  // The rows as they should stand, from the memo's first line in view down.
  QStringList RowsExpected() {
    const int top = memo()->verticalScrollBar()->value();
    QStringList expected;
    for (int row = 0; row < RowsOnScreen().size(); ++row) {
      expected << QStringLiteral("%1: %2").arg(top + row).arg(AddressOf(top + row));
    }
    return expected;
  }
  // The address the listing gives line `line`, or "-" past the column's 26 entries.
  static QString AddressOf(int line);

  void Wheel(QAbstractScrollArea* view, int notches);
  void Click(QWidget* widget, QPoint at);
  void Drag(QWidget* widget, QPoint from, QPoint to, int holdMs = 0);

  ContentsMemo* memo() { return form1().Memo1(); }
  ListBox* addresses() { return form1().ListBox9(); }
  bool onX() const { return QGuiApplication::platformName() == QStringLiteral("xcb"); }
};

namespace {

constexpr int kPitch = ContentsMemo::kLinePitch;

// One section whose text records give `lines` full contents lines of sixteen bytes each; byte k
// of line n is written as the line's number, so that a line says which it is.
QByteArray LongSection(int lines) {
  QByteArray text =
      "HLONG  000000" + QByteArray::number(lines * 16).rightJustified(6, '0') + "\nR\nR\n";
  for (int line = 0; line < lines; ++line) {
    const QByteArray byte = QByteArray::number(line % 100).rightJustified(2, '0');
    text += "T00000016" + byte.repeated(16) + "\n";
  }
  return text + "M\n";
}

void RunXdotool(const QStringList& arguments) {
  QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

QStringList At(QWidget* widget, QPoint point) {
  const QPoint global = widget->mapToGlobal(point);
  return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
          QString::number(global.y())};
}

}  // namespace

void ScrollPairingTest::init() {
  WindowTest::init();
  // On X the pointer is moved and pressed by the X server's test extension.
  QVERIFY2(!onX() || !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
           "xdotool is not installed (scripts/deps.sh lists it)");
}

void ScrollPairingTest::LinkListing(int lines) {
  program->LoadFiles({program->Write("none1.txt", "HNONE1 000000000000\nR\nR\nM000000\n"),
                      program->Write("none2.txt", "HNONE2 000000000000\nR\nR\nM000000\n"),
                      program->Write("long.txt", LongSection(lines))});
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();
  form1().show();
  form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
  QTest::qWait(20);
}

QString ScrollPairingTest::AddressOf(int line) {
  return line < 26 ? QString::number(1000 + 16 * line) : QStringLiteral("-");
}

QStringList ScrollPairingTest::RowsOnScreen() {
  QStringList rows;
  QWidget* memoView = memo()->viewport();
  QWidget* listView = addresses()->viewport();
  for (int y = kPitch / 2; y < memoView->height() - kPitch / 2; y += kPitch) {
    const QPoint onScreen = memoView->mapToGlobal(QPoint(4, y));
    const int line = memo()->PlaceAt(QPoint(4, y)).line;
    const QModelIndex entry =
        addresses()->indexAt(QPoint(4, listView->mapFromGlobal(onScreen).y()));
    rows << QStringLiteral("%1: %2").arg(line).arg(entry.isValid() ? entry.data().toString()
                                                                   : QStringLiteral("-"));
  }
  return rows;
}

void ScrollPairingTest::Wheel(QAbstractScrollArea* view, int notches) {
  const QPoint middle = view->viewport()->rect().center();
  if (onX()) {
    RunXdotool(At(view->viewport(), middle) +
               QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                           QString::number(std::abs(notches)),
                           notches > 0 ? QStringLiteral("5") : QStringLiteral("4")});
    QTest::qWait(200);
    return;
  }
  QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(),
                    QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(view->viewport(), &wheel);
}

void ScrollPairingTest::Click(QWidget* widget, QPoint at) {
  if (onX()) {
    RunXdotool(At(widget, at) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(200);
    return;
  }
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void ScrollPairingTest::Drag(QWidget* widget, QPoint from, QPoint to, int holdMs) {
  if (onX()) {
    RunXdotool(At(widget, from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    RunXdotool(At(widget, to));
    QTest::qWait(100 + holdMs);
    RunXdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(200);
    return;
  }
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(widget, to);
  QTest::qWait(holdMs);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

void ScrollPairingTest::everyLineKeepsItsAddress_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("wheel over the memo") << "wheel memo";
  QTest::newRow("wheel over the address column") << "wheel addresses";
  QTest::newRow("a click in the memo's scroll bar") << "bar click";
  QTest::newRow("the memo's slider dragged") << "bar drag";
  QTest::newRow("PageDown in the memo") << "PageDown";
  QTest::newRow("Ctrl+End in the memo") << "Ctrl+End";
  QTest::newRow("the caret moved down by arrows") << "Down";
  QTest::newRow("a selection dragged past the memo's bottom") << "select drag";
}

void ScrollPairingTest::everyLineKeepsItsAddress() {
  QFETCH(QString, how);
  LinkListing(200);
  QScrollBar* bar = memo()->verticalScrollBar();
  QCOMPARE(RowsOnScreen(), RowsExpected());

  memo()->setFocus();
  if (how == "wheel memo") {
    Wheel(memo(), 3);
  } else if (how == "wheel addresses") {
    Wheel(addresses(), 4);
  } else if (how == "bar click") {
    Click(bar, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
  } else if (how == "bar drag") {
    Drag(bar, QPoint(bar->width() / 2, bar->width() + 4),
         QPoint(bar->width() / 2, bar->height() / 2));
  } else if (how == "PageDown") {
    QTest::keyClick(memo(), Qt::Key_PageDown);
    QTest::keyClick(memo(), Qt::Key_PageDown);
  } else if (how == "Ctrl+End") {
    QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier);
  } else if (how == "Down") {
    for (int i = 0; i < 40; ++i) QTest::keyClick(memo(), Qt::Key_Down);
  } else if (how == "select drag") {
    const QWidget* view = memo()->viewport();
    Drag(memo()->viewport(), QPoint(20, 20), QPoint(20, view->height() + 30), 600);
  }
  QVERIFY2(bar->value() > 0, "the memo did not scroll");
  QCOMPARE(addresses()->verticalScrollBar()->value(), bar->value());
  QCOMPARE(RowsOnScreen(), RowsExpected());
  // A line past the address column's end stands beside none, one within it beside its own.
  if (bar->value() < 26) {
    QVERIFY(RowsOnScreen().contains(QStringLiteral("26: -")));
  }

  // Back to the top, by the same memo.
  QTest::keyClick(memo(), Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(bar->value(), 0);
  QCOMPARE(RowsOnScreen(), RowsExpected());
}

void ScrollPairingTest::theAddressColumnScrollsTheMemoBack() {
  LinkListing(200);
  memo()->setFocus();
  QTest::keyClick(memo(), Qt::Key_PageDown);
  QVERIFY(memo()->verticalScrollBar()->value() > 0);
  // The address column's keys: Home makes its first row current and shows it, and the memo
  // comes back with it.
  addresses()->setFocus();
  addresses()->setCurrentIndex(addresses()->model()->index(20, 0));
  QTest::keyClick(addresses(), Qt::Key_Home);
  QCOMPARE(addresses()->verticalScrollBar()->value(), 0);
  QCOMPARE(memo()->verticalScrollBar()->value(), 0);
  QCOMPARE(RowsOnScreen().first(), QStringLiteral("0: 1000"));
}

// Two GO!s on a short listing: 52 addresses beside a few lines. The column scrolls on to its
// last entries, and the memo keeps pace, with no line beside those addresses.
void ScrollPairingTest::aSecondRunsAddressesScrollPastAShortListing() {
  LinkListing(3);
  LinkAgain();
  QCOMPARE(addresses()->model()->rowCount(), 52);
  Wheel(addresses(), 10);
  const int top = addresses()->verticalScrollBar()->value();
  QCOMPARE(top, addresses()->verticalScrollBar()->maximum());
  QCOMPARE(memo()->verticalScrollBar()->value(), top);
  QCOMPARE(addresses()->indexAt(QPoint(4, kPitch / 2)).data().toString(),
           QString::number(1000 + 16 * (top - 26)));  // the second run's own addresses
  Wheel(addresses(), -10);
  QCOMPARE(memo()->verticalScrollBar()->value(), 0);
  QCOMPARE(RowsOnScreen().mid(0, 4), (QStringList{"0: 1000", "1: 1016", "2: 1032", "3: 1048"}));
}

// A bar shows where the view's own rows go past it, as before: the address column's 26 entries
// fit and show none beside a long listing; a short listing shows none beside 52 addresses.
void ScrollPairingTest::noScrollBarAppearsWhereNoneWas() {
  LinkListing(200);
  QTest::qWait(50);  // the bars are shown or hidden once the ranges have settled
  QVERIFY(memo()->verticalScrollBar()->isVisible());
  QVERIFY(!addresses()->verticalScrollBar()->isVisible());
  LinkListing(3);
  LinkAgain();
  QTest::qWait(50);
  QVERIFY(!memo()->verticalScrollBar()->isVisible());
  QVERIFY(addresses()->verticalScrollBar()->isVisible());
}

QTEST_MAIN(ScrollPairingTest)
#include "scroll_pairing_test.moc"
