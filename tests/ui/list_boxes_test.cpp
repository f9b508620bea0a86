/*
 * Sends keys, clicks and accessibility queries to the main window's real list boxes and compares
 * the current row, the selection and the geometry that result. Every test starts from init(),
 * which links the three examples and makes the window active so that keys reach a focused box. The
 * _data() functions supply the start, the input and the expected result for the test of the same
 * name. Scrolling needs more rows than the examples give, so that test loads larger programs of
 * its own.
 */
#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <memory>

#include "window_test.h"

// The main window's five list boxes after a GO! on the examples: 11 rows in each table column, 26
// in the memory address column. They move, select and show their rows as list boxes do.
class ListBoxesTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();

  void keysMoveTheCurrentRow_data();
  void keysMoveTheCurrentRow();
  void keysScrollALongList_data();
  void keysScrollALongList();
  void aClickSelectsThatRowAlone();
  void tabLeavesTheList();
  void screenReadersMeetAListOfItsRows();
  void rowsStandThirteenPixelsApartAndAreNeverCut_data();
  void rowsStandThirteenPixelsApartAndAreNeverCut();

 private:
  QAbstractItemView* List(const QString& name) {
    return program->form1().findChild<QAbstractItemView*>(name);
  }
};

void ListBoxesTest::init() {
  // Qt Test calls this init() in place of the base class's, so the base one is called by hand, and
  // first, because the lines below use program.
  WindowTest::init();
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  program->form1().Edit1()->setText("1000");
  program->form1().BitBtn1Click();
  program->form1().show();
  program->form1().activateWindow();
  // Activation is asynchronous, and a box gets keyboard focus only in an active window, so the
  // wait belongs here.
  QVERIFY(QTest::qWaitForWindowActive(&program->form1()));
}

void ListBoxesTest::keysMoveTheCurrentRow_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("to");
  // Qt Test wants the streamed type to match the column's, hence plain ints here and int() around
  // each key.
  const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
  QTest::newRow("Down") << "ListBox9" << 3 << int(Qt::Key_Down) << none << 4;
  QTest::newRow("Up") << "ListBox9" << 3 << int(Qt::Key_Up) << none << 2;
  QTest::newRow("Up at the top stays") << "ListBox9" << 0 << int(Qt::Key_Up) << none << 0;
  QTest::newRow("Down at the bottom stays") << "ListBox9" << 25 << int(Qt::Key_Down) << none << 25;
  QTest::newRow("Home") << "ListBox9" << 7 << int(Qt::Key_Home) << none << 0;
  QTest::newRow("End") << "ListBox9" << 7 << int(Qt::Key_End) << none << 25;
  QTest::newRow("Ctrl+Home") << "ListBox1" << 7 << int(Qt::Key_Home) << ctrl << 0;
  QTest::newRow("Ctrl+End") << "ListBox1" << 2 << int(Qt::Key_End) << ctrl << 10;
  // A page is longer than the 11 rows, so the move stops at row 10 instead of going 19 rows on.
  QTest::newRow("PageDown to the last row")
      << "ListBox1" << 2 << int(Qt::Key_PageDown) << none << 10;
  QTest::newRow("PageUp to the first row") << "ListBox1" << 8 << int(Qt::Key_PageUp) << none << 0;
  QTest::newRow("Left stays") << "ListBox2" << 4 << int(Qt::Key_Left) << none << 4;
  QTest::newRow("Right stays") << "ListBox2" << 4 << int(Qt::Key_Right) << none << 4;
}

void ListBoxesTest::keysMoveTheCurrentRow() {
  QFETCH(QString, list);
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, to);
  QAbstractItemView* view = List(list);
  view->setFocus();
  view->setCurrentIndex(view->model()->index(from, 0));
  QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(view->currentIndex().row(), to);
  // The selection has to follow the current row; the row left behind may not stay selected.
  QCOMPARE(view->selectionModel()->selectedIndexes().size(), 1);
  QCOMPARE(view->selectionModel()->selectedIndexes().first().row(), to);
}

void ListBoxesTest::keysScrollALongList_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<int>("to");
  QTest::addColumn<int>("firstShown");  // the row at the top of the box afterwards
  // With 20 rows on show a page moves 19 rows. The first PageDown ends on row 19, still inside the
  // box; the second goes to 19 + 19 = 38 and scrolls row 19 to the top.
  QTest::newRow("PageDown") << 0 << QList<int>{Qt::Key_PageDown} << 19 << 0;
  QTest::newRow("PageDown twice") << 0 << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 38
                                  << 19;
  // End leaves rows 285 to 304 on show, and PageUp then moves to the top one without scrolling.
  QTest::newRow("PageUp from the end")
      << 0 << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 285 << 285;
  QTest::newRow("End") << 0 << QList<int>{Qt::Key_End} << 304 << 285;
  // Making row 24 current scrolls it to the bottom with row 5 at the top; two steps down shift
  // both by two, to 26 and 7.
  QTest::newRow("Down past the box") << 24 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 26 << 7;
  QTest::newRow("End then Home") << 0 << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << 0;
}

// Three programs of 100 symbols each: the symbol name column has 305 rows, 20 of them on show.
void ListBoxesTest::keysScrollALongList() {
  QFETCH(int, from);
  QFETCH(QList<int>, keys);
  QFETCH(int, to);
  QFETCH(int, firstShown);
  QStringList paths;
  for (const char* name : {"BIG1  ", "BIG2  ", "BIG3  "}) {
    QByteArray define = "D";
    for (int symbol = 0; symbol < 100; ++symbol) {
      // An entry is a six-character name and a six-digit address. BIG1 with symbol 7 gives BIG107,
      // so no name occurs twice in the three programs and no duplicate box interrupts the run.
      define +=
          QByteArray(name).left(4) + QByteArray::number(symbol).rightJustified(2, '0') + "000001";
    }
    const QByteArray text =
        "H" + QByteArray(name) + "000000000010\n" + define + "\nR\nT00000001AA\nM\n";
    paths << program->Write(QString::fromLatin1(name).trimmed() + ".txt", text);
  }
  const auto boxesBefore = boxes::History().size();
  program->LoadFiles(paths);
  program->form1().Edit1()->setText("0");
  program->form1().BitBtn1Click();
  QCOMPARE(boxes::History().size(), boxesBefore + 1);  // the Load Files prompt alone
  QAbstractItemView* view = List("ListBox2");
  // Each program gives one section row and 100 symbol rows, with a row of hyphens between
  // programs: 3 * 101 + 2 = 305.
  QCOMPARE(view->model()->rowCount(), 305);
  view->setFocus();
  view->setCurrentIndex(view->model()->index(from, 0));
  for (int key : keys) QTest::keyClick(view, Qt::Key(key));
  QCOMPARE(view->currentIndex().row(), to);
  QCOMPARE(view->indexAt(QPoint(5, 5)).row(), firstShown);
}

void ListBoxesTest::aClickSelectsThatRowAlone() {
  QAbstractItemView* view = List("ListBox3");
  // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
  // so the click goes there.
  auto click = [view](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualRect(view->model()->index(row, 0)).center());
  };
  auto selected = [view] {
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) rows << index.row();
    return rows;
  };
  click(2);
  QCOMPARE(selected(), QList<int>{2});
  // With extended selection Shift would select rows 2 to 5 and Ctrl would add row 7; here each
  // click leaves its own row alone selected.
  click(5, Qt::ShiftModifier);
  QCOMPARE(selected(), QList<int>{5});
  click(7, Qt::ControlModifier);
  QCOMPARE(selected(), QList<int>{7});
  QCOMPARE(view->currentIndex().row(), 7);
}

void ListBoxesTest::tabLeavesTheList() {
  QAbstractItemView* view = List("ListBox1");
  view->setFocus();
  view->setCurrentIndex(view->model()->index(3, 0));
  QTest::keyClick(view, Qt::Key_Tab);
  // Tab has to hand the focus to the next box rather than step to row 4.
  QCOMPARE(QApplication::focusWidget(), List("ListBox2"));
  QCOMPARE(view->currentIndex().row(), 3);
}

void ListBoxesTest::screenReadersMeetAListOfItsRows() {
  QAbstractItemView* view = List("ListBox9");
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
  QVERIFY(list);
  QCOMPARE(list->role(), QAccessible::List);
  QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Memory Address"));
  QCOMPARE(list->childCount(), 26);
  view->setCurrentIndex(view->model()->index(3, 0));
  QAccessibleInterface* row = list->child(3);
  QVERIFY(row);
  QCOMPARE(row->role(), QAccessible::ListItem);
  // Row 3 is three steps of 16 past the load address: 1000 + 48 = 1048.
  QCOMPARE(row->text(QAccessible::Name), QStringLiteral("1048"));
  QVERIFY(row->state().selected);
  // Accessible rectangles are in screen coordinates, so the row's corner is mapped from the
  // viewport first.
  QCOMPARE(
      row->rect(),
      QRect(view->viewport()->mapToGlobal(view->visualRect(view->model()->index(3, 0)).topLeft()),
            QSize(view->viewport()->width(), 13)));
  const QPoint onRow =
      view->viewport()->mapToGlobal(view->visualRect(view->model()->index(5, 0)).center());
  // The point lies in row 5, so the hit test has to return that row, 1000 + 5 * 16 = 1080, and not
  // the list itself.
  QAccessibleInterface* hit = list->childAt(onRow.x(), onRow.y());
  QVERIFY(hit);
  QCOMPARE(hit->text(QAccessible::Name), QStringLiteral("1080"));
}

void ListBoxesTest::rowsStandThirteenPixelsApartAndAreNeverCut_data() {
  QTest::addColumn<QString>("list");
  for (const char* name : {"ListBox1", "ListBox2", "ListBox3", "ListBox4", "ListBox9"}) {
    QTest::newRow(name) << name;
  }
}

void ListBoxesTest::rowsStandThirteenPixelsApartAndAreNeverCut() {
  QFETCH(QString, list);
  QAbstractItemView* view = List(list);
  const QRect first = view->visualRect(view->model()->index(0, 0));
  const QRect second = view->visualRect(view->model()->index(1, 0));
  QCOMPARE(first.height(), 13);
  QCOMPARE(second.top() - first.top(), 13);
  QCOMPARE(first.width(), view->viewport()->width());  // a row is as wide as the box
  QCOMPARE(view->textElideMode(), Qt::ElideNone);      // a long entry is cut off, not elided
  QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(!view->horizontalScrollBar()->isVisible());
}

QTEST_MAIN(ListBoxesTest)
#include "list_boxes_test.moc"
