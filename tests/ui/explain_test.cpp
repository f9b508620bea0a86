#include <QAccessible>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "contents_memo.h"
#include "explain_tips.h"
#include "window_test.h"

namespace {

// The examples linked at 1000: MAIN, then SUM at 1040, then TABLE at 1070. Their contents:
//   line 1: "A54DCA18 2530BB1D 6D132CDE D6237B2E"
//   line 3: "3460BE31 201E69FE ???????? DAA0EEE8"
const QString kByte25 = QStringLiteral(
    "Byte 25: byte 5 of the text record on 3-main.txt line 4, columns 18-19 of section MAIN. The "
    "record's start address is 000000 (columns 2-7), its byte count 24 (columns 8-9).\n"
    "Listed at 1004 = 1000 + 4, the address beside its line and its place on the line.");
const QString kTotal = QStringLiteral(
    "Symbol TOTAL of section SUM: 2-sum.txt line 2, the define record: name in columns 14-19, "
    "relative address 000026 in columns 20-25.\nAddress 1066 = SUM 1040 + 26.");
const QString kAddressOfLine3 =
    QStringLiteral("Address 1032, for line 3 of the listing: load address 1000 + 16 x 2.");
const QString kMarker = QStringLiteral(
    "?? unloaded: byte 2 of the 4 before section SUM's first text record, which starts at "
    "relative address 4 (2-sum.txt line 4, columns 2-7).\n"
    "Listed at 1041 = 1032 + 9, the address beside its line and its place on the line.");

// The tip on screen as the user reads it.
QString ShownTip() {
  if (!QToolTip::isVisible()) return {};
  return QTextDocumentFragment::fromHtml(QToolTip::text())
      .toPlainText()
      .replace(QChar::LineSeparator, u'\n')
      .trimmed();  // the text of the table cell it is laid out in
}

// The middle of the character at `column` of memo line `line`, in the memo's viewport.
QPoint MemoCharacter(const ContentsMemo* memo, int line, int column) {
  const QRect left = memo->PlaceRect({line, column});
  const QRect right = memo->PlaceRect({line, column + 1});
  return {(left.left() + right.left()) / 2, left.center().y()};
}

}  // namespace

class ExplainTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void hoverShowsWhereItCameFrom_data();
  void hoverShowsWhereItCameFrom();
  void shiftF1ExplainsTheItemAtTheCaret();
  void shiftF1AndScreenReadersExplainTheCurrentRow();
  void anEditedLineIsNotExplained();
  void aFileIsNamedAsTheFileSystemSpellsIt();

 private:
  // Rests the pointer on a point of a viewport until the tip shows.
  QString HoverTip(QWidget* viewport, const QPoint& point);
};

void ExplainTest::init() {
  WindowTest::init();
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();
  form1().show();
  form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
}

void ExplainTest::cleanup() {
  // The tip is a window of its own, gone once hidden.
  QToolTip::hideText();
  QTRY_VERIFY(!QToolTip::isVisible());
  auto tipGone = [] {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.cbegin(), windows.cend(),
                        [](const QWidget* window) { return window->inherits("QTipLabel"); });
  };
  QTRY_VERIFY(tipGone());
  WindowTest::cleanup();
}

QString ExplainTest::HoverTip(QWidget* viewport, const QPoint& point) {
  // A tip still on screen goes first, so that the one read is the one this point shows.
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return {};
  QTest::mouseMove(viewport, point + QPoint(1, 0));
  QTest::mouseMove(viewport, point);
  if (!QTest::qWaitFor([] { return QToolTip::isVisible(); })) return {};
  return ShownTip();
}

void ExplainTest::hoverShowsWhereItCameFrom_data() {
  QTest::addColumn<QString>("list");  // the list's name, or empty for the memo
  QTest::addColumn<int>("row");       // the list's row, or the memo's line
  QTest::addColumn<int>("column");    // the character of the memo's line
  QTest::addColumn<QString>("tip");
  QTest::newRow("a byte") << QString() << 0 << 10 << kByte25;
  QTest::newRow("the byte's first character") << QString() << 0 << 9 << kByte25;
  QTest::newRow("an unloaded marker") << QString() << 2 << 20 << kMarker;
  QTest::newRow("a symbol row") << "ListBox2" << 6 << 0 << kTotal;
  QTest::newRow("its address") << "ListBox3" << 6 << 0 << kTotal;
  QTest::newRow("an address of the memory column") << "ListBox9" << 2 << 0 << kAddressOfLine3;
}

void ExplainTest::hoverShowsWhereItCameFrom() {
  QFETCH(QString, list);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QString, tip);
  if (list.isEmpty()) {
    ContentsMemo* memo = form1().Memo1();
    QCOMPARE(HoverTip(memo->viewport(), MemoCharacter(memo, row, column)), tip);
  } else {
    auto* view = form1().findChild<QListView*>(list);
    QVERIFY(view);
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QCOMPARE(HoverTip(view->viewport(), rect.center()), tip);
  }
}

void ExplainTest::shiftF1ExplainsTheItemAtTheCaret() {
  ContentsMemo* memo = form1().Memo1();
  const QString text = memo->Text();
  memo->setFocus();
  memo->SetCaret({2, 20});  // before the second "??" of SUM
  QTest::keyClick(memo, Qt::Key_F1, Qt::ShiftModifier);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(ShownTip(), kMarker);
  // At the end of an item, where no character follows the caret, the item it ends.
  QToolTip::hideText();
  QTRY_VERIFY(!QToolTip::isVisible());
  memo->SetCaret({0, 35});
  QTest::keyClick(memo, Qt::Key_F1, Qt::ShiftModifier);
  QTRY_VERIFY(QToolTip::isVisible());
  QVERIFY(ShownTip().startsWith("Byte 2E: byte 16 of the text record on 3-main.txt line 4"));
  // The key types nothing and moves nothing.
  QCOMPARE(memo->Text(), text);
  QCOMPARE(memo->Caret(), (linkload::TextPlace{0, 35}));
}

void ExplainTest::shiftF1AndScreenReadersExplainTheCurrentRow() {
  QListView* list = form1().ListBox2();
  list->setFocus();
  list->setCurrentIndex(list->model()->index(5, 0));
  QTest::keyClick(list, Qt::Key_Down);  // to TOTAL's row
  QTest::keyClick(list, Qt::Key_F1, Qt::ShiftModifier);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(ShownTip(), kTotal);

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
  QVERIFY(table);
  QAccessibleInterface* cell = table->focusChild();
  QVERIFY(cell);
  QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("TOTAL "));
  QCOMPARE(cell->text(QAccessible::Description), kTotal);
}

void ExplainTest::anEditedLineIsNotExplained() {
  ContentsMemo* memo = form1().Memo1();
  memo->setFocus();
  memo->SetCaret({2, 0});
  QTest::keyClick(memo, Qt::Key_X);
  QCOMPARE(HoverTip(memo->viewport(), MemoCharacter(memo, 2, 21)),
           QStringLiteral(
               "Line 3 was edited after GO! listed it, so what stands on it is not explained."));
  QCOMPARE(HoverTip(memo->viewport(), MemoCharacter(memo, 0, 10)), kByte25);
  // A line break typed at the start of line 2 moves every line from it on; the ones above stay
  // explained, and undoing the break does not make the moved lines the run's again.
  memo->SetCaret({1, 0});
  QTest::keyClick(memo, Qt::Key_Return);
  QCOMPARE(HoverTip(memo->viewport(), MemoCharacter(memo, 0, 10)), kByte25);
  QCOMPARE(HoverTip(memo->viewport(), MemoCharacter(memo, 2, 0)).left(7),
           QStringLiteral("Line 3 "));
  QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(HoverTip(memo->viewport(), MemoCharacter(memo, 1, 0)).left(7),
           QStringLiteral("Line 2 "));
}

// The names come from the paths the files were loaded from, decoded as the file system spells
// them, without their folders.
void ExplainTest::aFileIsNamedAsTheFileSystemSpellsIt() {
  QFile sum(ExamplePath("2-sum.txt"));
  QVERIFY(sum.open(QIODevice::ReadOnly));
  const QString renamed = program->Write(QStringLiteral("s\u00fcmme.txt"), sum.readAll());
  program->LoadFiles({ExamplePath("1-table.txt"), renamed, ExamplePath("3-main.txt")});
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();
  const QModelIndex total = form1().ListBox2()->model()->index(6, 0);
  const QString description = total.data(Qt::AccessibleDescriptionRole).toString();
  QCOMPARE(description,
           QString(kTotal).replace(QStringLiteral("2-sum.txt"), QStringLiteral("s\u00fcmme.txt")));
  QCOMPARE(total.data(Qt::ToolTipRole).toString(), TipText(description));  // one explanation
}

QTEST_MAIN(ExplainTest)
#include "explain_test.moc"
