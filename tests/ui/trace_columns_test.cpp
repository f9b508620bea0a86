// The trace window's rows read whole: the step column as wide as the longest row in view, with a
// sideways scroll bar only when a row is wider than the window, a cut cell's text as its tooltip,
// and screen readers given the whole row.

#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include "trace_commands.h"
#include "window_test.h"

namespace {

constexpr int kStep = 5;  // the step column
constexpr int kFile = 2;

// A file name far wider than the File column, and so a failure row wider than the window.
const QString kLongName = QStringLiteral(
    "an-object-program-whose-name-is-much-longer-than-the-"
    "file-column-of-the-trace.txt");
const QString kFailure = QStringLiteral("Failed: 'xx' is not a valid integer value (") + kLongName +
                         QStringLiteral(", line 4, columns 8-9)");

}  // namespace

class TraceColumnsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void cleanup();

  void aShortTraceHasNoSidewaysScrollBar();
  void theCurrentRowStaysInViewWhenTheSidewaysBarComes();
  void theLongestRowIsReachedWholeBySideways();
  void theKeysMoveAsBeforeAndRowMovesKeepTheSidewaysPlace();
  void aCutCellShowsItsTextAsItsTooltip();
  void screenReadersReadTheLongRowWhole();

 private:
  // Links the examples at 1000 and shows the trace.
  TraceWindow* ShowExamplesTrace();
  // Links the long-named file, which fails on its text record, and shows the trace.
  QTableView* ShowLongTrace();
  // The pointer rested on a cell until its tooltip shows, or until it is known not to.
  QString HoverTip(QTableView* view, const QModelIndex& index, bool expected);
};

void TraceColumnsTest::cleanup() {
  QToolTip::hideText();
  QTRY_VERIFY(!QToolTip::isVisible());
  WindowTest::cleanup();
}

TraceWindow* TraceColumnsTest::ShowExamplesTrace() {
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();
  form1().LinkTrace1()->trigger();
  TraceWindow* window = form1().Trace().Window();
  return window;
}

QTableView* TraceColumnsTest::ShowLongTrace() {
  const QString bad = program->Write(kLongName, "HBAD   000000000010\n\nR\nT000000xx\n");
  program->LoadFiles({ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), bad});
  form1().Edit1()->setText("0");
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().BitBtn1Click();
  form1().LinkTrace1()->trigger();
  TraceWindow* window = form1().Trace().Window();
  window->resize(720, 420);
  // Clear of the main window: the pointer is moved to a place on the screen, not to a window.
  form1().show();
  form1().move(0, 0);
  window->move(0, form1().frameGeometry().bottom() + 10);
  if (!QTest::qWaitForWindowActive(window)) return nullptr;  // tooltips show in the active window
  QApplication::processEvents();
  return window->View();
}

QString TraceColumnsTest::HoverTip(QTableView* view, const QModelIndex& index, bool expected) {
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("stuck");
  const QPoint point = view->visualRect(index).intersected(view->viewport()->rect()).center();
  QTest::mouseMove(view->viewport(), point + QPoint(1, 0));
  QTest::mouseMove(view->viewport(), point);
  const bool shown = QTest::qWaitFor([] { return QToolTip::isVisible(); }, expected ? 5000 : 1500);
  return shown ? QToolTip::text() : QString();
}

void TraceColumnsTest::aShortTraceHasNoSidewaysScrollBar() {
  TraceWindow* window = ShowExamplesTrace();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QTableView* view = window->View();
  window->resize(1100, 420);  // wider than the examples' longest row
  QTRY_VERIFY(!view->horizontalScrollBar()->isVisible());
  // The step column still reaches the window's edge.
  const int last = view->columnViewportPosition(kStep) + view->columnWidth(kStep);
  QCOMPARE(last, view->viewport()->width());
}

void TraceColumnsTest::theCurrentRowStaysInViewWhenTheSidewaysBarComes() {
  TraceWindow* window = ShowExamplesTrace();
  window->resize(1100, 260);  // wider than the rows, and not as high
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QTableView* view = window->View();
  QTRY_VERIFY(!view->horizontalScrollBar()->isVisible());
  // The last row chosen, at the bottom of the view.
  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
  const QModelIndex current = view->currentIndex();
  QCOMPARE(current.row(), view->model()->rowCount() - 1);
  QVERIFY(view->verticalScrollBar()->value() > 0);
  QVERIFY(view->visualRect(current).bottom() < view->viewport()->height());
  window->resize(500, 260);  // the rows wider than the window now
  QTRY_VERIFY(view->horizontalScrollBar()->isVisible());
  QApplication::processEvents();
  const QRect row = view->visualRect(current);
  QVERIFY2(row.top() >= 0 && row.bottom() < view->viewport()->height(),
           qPrintable(QStringLiteral("row %1-%2 in a view %3 high")
                          .arg(row.top())
                          .arg(row.bottom())
                          .arg(view->viewport()->height())));
}

void TraceColumnsTest::theLongestRowIsReachedWholeBySideways() {
  QTableView* view = ShowLongTrace();
  QVERIFY(view != nullptr);
  const int row = view->model()->rowCount() - 1;
  const QModelIndex step = view->model()->index(row, kStep);
  QCOMPARE(step.data().toString(), kFailure);  // the row's text as it was
  QVERIFY(view->horizontalScrollBar()->isVisible());
  QVERIFY(view->columnWidth(kStep) >= view->sizeHintForIndex(step).width());
  // The row chosen when the trace shows is not hidden under the bar.
  QVERIFY(view->visualRect(step).bottom() < view->viewport()->height());
  // Scrolled to the end, the whole cell lies in the viewport.
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
  const QRect cell = view->visualRect(step);
  QVERIFY2(cell.right() < view->viewport()->width(), qPrintable(QString::number(cell.right())));
  QVERIFY(view->viewport()->width() - cell.left() >=
          view->fontMetrics().horizontalAdvance(kFailure));
}

void TraceColumnsTest::theKeysMoveAsBeforeAndRowMovesKeepTheSidewaysPlace() {
  QTableView* view = ShowLongTrace();
  QVERIFY(view != nullptr);
  const int last = view->model()->rowCount() - 1;
  QCOMPARE(view->currentIndex(), view->model()->index(last, 0));
  QScrollBar* across = view->horizontalScrollBar();
  across->setValue(across->maximum());
  QTest::keyClick(view, Qt::Key_Up);
  QCOMPARE(view->currentIndex(), view->model()->index(last - 1, 0));
  QCOMPARE(across->value(), across->maximum());  // reading along the rows
  QTest::keyClick(view, Qt::Key_PageUp);
  QCOMPARE(view->currentIndex().row(), 0);
  QCOMPARE(across->value(), across->maximum());
  QTest::keyClick(view, Qt::Key_End);
  QCOMPARE(view->currentIndex(), view->model()->index(0, kStep));
  QTest::keyClick(view, Qt::Key_Home);
  QCOMPARE(view->currentIndex(), view->model()->index(0, 0));
  QCOMPARE(across->value(), 0);  // the first column shown again
  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(view->currentIndex(), view->model()->index(last, kStep));
}

void TraceColumnsTest::aCutCellShowsItsTextAsItsTooltip() {
  QTableView* view = ShowLongTrace();
  QVERIFY(view != nullptr);
  const int row = view->model()->rowCount() - 1;
  view->horizontalScrollBar()->setValue(0);
  QCOMPARE(HoverTip(view, view->model()->index(row, kFile), true), kLongName);
  QCOMPARE(HoverTip(view, view->model()->index(row, 0), false), QString());  // "1" fits
  // The step column holds the whole row, read by scrolling: no tooltip.
  QCOMPARE(HoverTip(view, view->model()->index(row, kStep), false), QString());
}

void TraceColumnsTest::screenReadersReadTheLongRowWhole() {
  QTableView* view = ShowLongTrace();
  QVERIFY(view != nullptr);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  QVERIFY(table != nullptr && table->tableInterface() != nullptr);
  const int row = view->model()->rowCount() - 1;
  QCOMPARE(
      table->tableInterface()->cellAt(row, kStep)->text(QAccessible::Name),
      QStringLiteral("Step %1, pass 2, section BAD, %2 line 4, record T").arg(kFailure, kLongName));
}

QTEST_MAIN(TraceColumnsTest)
#include "trace_columns_test.moc"
