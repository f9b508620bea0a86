// The textbook's linking loader through the windows: its two commands in the Program menu, the
// book's example linked with both on, the execution address and the box of problems.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "Unit1.h"
#include "contents_memo.h"
#include "main_window_components.h"
#include "textbook_commands.h"
#include "textbook_program.h"
#include "window_test.h"

// Drives the main window with hexadecimal fields and relocating linking switched on through their
// menu actions, and checks what a run leaves there. A test loads three object files, checks the
// actions, then calls Go, which types the load address and clicks the button. Results are read
// back from the list boxes, the memo, the execution address label and the list of recorded message
// boxes. Files and settings have to be in place before Go, and so does the answer to a box that
// the run will open.
class TextbookWindowTest : public WindowTest {
  Q_OBJECT

 private:
  TextbookCommands& commands() { return *form1().Textbook(); }

  // The book's three programs loaded, PROGA linked first (the dialog's third name).
  void LoadTextbookExample() {
    using linkload::testing::kTextbookColumns;
    // The third name is linked first, so the files are passed in reverse: C, B, then A. Changing
    // this order changes every address the tests expect.
    program->LoadFiles(
        {program->Write("progc.obj", QByteArray::fromStdString(kTextbookColumns[2])),
         program->Write("progb.obj", QByteArray::fromStdString(kTextbookColumns[1])),
         program->Write("proga.obj", QByteArray::fromStdString(kTextbookColumns[0]))});
  }
  void Go(const QString& loadAddress) {
    form1().Edit1()->setText(loadAddress);
    // A real click also covers the button's connection to its handler, which a direct call would
    // skip.
    QTest::mouseClick(form1().BitBtn1(), Qt::LeftButton);
  }

 private slots:
  void commandsComeLastInTheProgramMenuAndStartOff();
  void accessKeysChooseThemFromTheOpenMenu();
  void linksTheBooksExampleWithBothOn();
  void problemsAreListedInOneBoxAfterTheRun();
  void aFieldThatIsNoNumberFailsAndLeavesTheScreen();
  void executionAddressCoversNothingOfTheWindow();
  void shiftF1ExplainsAByteByItsRecords();
};

void TextbookWindowTest::commandsComeLastInTheProgramMenuAndStartOff() {
  const QList<QAction*> items = form1().menuBar()->actions().first()->menu()->actions();
  // A failed QCOMPARE leaves the test, so this count also keeps the indexing below in range.
  QCOMPARE(items.size(), 12);  // the trace's five after them
  QCOMPARE(items[0], form1().LoadFile1());
  QCOMPARE(items[1], form1().N1());
  QCOMPARE(items[3], form1().Exit2());
  QVERIFY(items[4]->isSeparator());
  QCOMPARE(items[5], commands().HexadecimalFields1());
  QCOMPARE(items[6], commands().RelocateandLink1());
  QCOMPARE(items[5]->text(), QStringLiteral("&Hexadecimal Fields"));
  QCOMPARE(items[6]->text(), QStringLiteral("&Relocate and Link"));
  for (QAction* item : {items[5], items[6]}) {
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    // Neither command has a shortcut of its own; the next test reaches them through the menu's
    // access keys.
    QVERIFY(item->shortcut().isEmpty());
  }
  QVERIFY(!form1().Session().textbook.mode.Any());
  QVERIFY(!commands().Label14()->isVisible());
}

void TextbookWindowTest::accessKeysChooseThemFromTheOpenMenu() {
  form1().show();
  form1().activateWindow();
  // Alt+P is matched against the active window, so the keys must wait until this window is active.
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
  // H is pressed twice and R once, so the run ends with hexadecimal fields off again and
  // relocation on.
  const struct {
    Qt::Key key;
    QAction* item;
  } presses[] = {{Qt::Key_H, commands().HexadecimalFields1()},
                 {Qt::Key_R, commands().RelocateandLink1()},
                 {Qt::Key_H, commands().HexadecimalFields1()}};
  for (const auto& press : presses) {
    // Read afresh for each press, since the third one expects the opposite change from the first.
    const bool was = press.item->isChecked();
    QTest::keyClick(form1().Edit1(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    // QTest delivers the key straight to the widget it is given, so the letter must go to the open
    // menu and not to the edit box.
    QTest::keyClick(QApplication::activePopupWidget(), press.key);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(press.item->isChecked(), !was);
  }
  const linkload::LinkMode mode = form1().Session().textbook.mode;
  QVERIFY(!mode.hexFields);
  QVERIFY(mode.relocate);
  QVERIFY(commands().Label15()->isVisible());
  QVERIFY(Boxes().isEmpty());  // the menu's keys ran no other command
}

void TextbookWindowTest::linksTheBooksExampleWithBothOn() {
  LoadTextbookExample();
  commands().HexadecimalFields1()->setChecked(true);
  commands().RelocateandLink1()->setChecked(true);
  form1().show();
  Go(QStringLiteral("4000"));
  QCOMPARE(Shown(form1().ListBox1()),
           (QStringList{"PROGA", " ", " ", "----------------------", "PROGB", " ", " ",
                        "-----------------------", "PROGC", " ", " "}));
  // Each section gives its own address and then its symbols' addresses. PROGA starts at 4000 and
  // is 63 long, so PROGB starts at 4000 + 63 = 4063, in hexadecimal.
  QCOMPARE(Shown(form1().ListBox3()),
           (QStringList{"4000", "4040", "4054", "------------------", "4063", "40C3", "40D3",
                        "-------------------", "40E2", "4112", "4124"}));
  QCOMPARE(Shown(form1().ListBox4()).first(), QStringLiteral("0063"));
  // Twenty rows of 16 bytes run from 4000 to 413F, past the last symbol at 4124.
  QCOMPARE(Shown(form1().ListBox9()).size(), 20);
  // Row 5 starts at 4000 + 5 * 10 hex = 4050. The memo line with the same index holds its bytes:
  // four unwritten ones, then 004126 at 4054, 000008 at 4057, 004051 at 405A and 000004 at 405D.
  QCOMPARE(Shown(form1().ListBox9())[5], QStringLiteral("4050"));
  // REF4 to REF8 of PROGA, as the expressions give them at these addresses.
  QCOMPARE(MemoText(form1().Memo1()).split(u'\n')[5],
           QStringLiteral("???????? 00412600 00080040 51000004"));
  QVERIFY(commands().Label15()->isVisible());
  QCOMPARE(commands().Label15()->text(), QStringLiteral("4020"));
  QCOMPARE(Boxes(), QStringList{kPrompt});  // no box of problems

  // A second GO! starts afresh: the table holds this run's rows alone.
  Go(QStringLiteral("0x1000"));
  // The 0x prefix is accepted and left out of the table.
  QCOMPARE(Shown(form1().ListBox3()).first(), QStringLiteral("1000"));
  // Three sections of three rows and two separators make 11; rows kept from the first run would
  // make more.
  QCOMPARE(Shown(form1().ListBox3()).size(), 11);
  // The execution address moves with the load address: 20 past it in both runs.
  QCOMPARE(commands().Label15()->text(), QStringLiteral("1020"));
  QCOMPARE(Boxes(), QStringList{kPrompt});
}

void TextbookWindowTest::problemsAreListedInOneBoxAfterTheRun() {
  // B and C have length 0, so memory is the 8 bytes of A, which is linked first. A's second text
  // record writes 00 over the AA at its start, and its two modification records name symbols that
  // no file defines.
  program->LoadFiles({program->Write("c.obj", "HC     000000000000\n"),
                      program->Write("b.obj", "HB     000000000000\n"),
                      program->Write("a.obj",
                                     "HA     000000000008\nT00000008AABBCCDDEEFF0011\nT0000000100\n"
                                     "M00000006+NONE\nM00000106+OTHER\n")});
  commands().HexadecimalFields1()->setChecked(true);
  commands().RelocateandLink1()->setChecked(true);
  QString listed;
  // Set up before Go, because a modal box holds the run until it is closed; the handler copies the
  // list and closes the box with Return.
  WhenModalOpens([&listed](QWidget* box) {
    QCOMPARE(box->objectName(), QStringLiteral("ProblemsBox"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Problems"));
    listed = box->findChild<QPlainTextEdit*>(QStringLiteral("ProblemList"))->toPlainText();
    QTest::keyClick(box, Qt::Key_Return);
  });
  Go(QStringLiteral("4000"));
  QTRY_VERIFY(!listed.isEmpty());
  QCOMPARE(listed,
           QStringLiteral("a.obj, line 3: writes 1 byte that an earlier text record wrote; this "
                          "one's stand\n"
                          "a.obj, line 4: no section defines NONE, which is not in the external "
                          "symbol table: the field is left as it was\n"
                          "a.obj, line 5: no section defines OTHER, which is not in the external "
                          "symbol table: the field is left as it was"));
  QCOMPARE(Boxes().size(), 2);  // the prompt, then this one box
  QVERIFY(Boxes()[1].startsWith("Problems|The link went on past 3 problems:\na.obj, line 3"));
  // The later text record wins at byte 0, and both fields with unknown symbols keep their bytes.
  QCOMPARE(MemoText(form1().Memo1()), QStringLiteral("00BBCCDD EEFF0011"));
}

void TextbookWindowTest::aFieldThatIsNoNumberFailsAndLeavesTheScreen() {
  LoadTextbookExample();
  commands().HexadecimalFields1()->setChecked(true);
  commands().RelocateandLink1()->setChecked(true);
  Go(QStringLiteral("4000"));
  // Taken from a good run, to be compared after the failing one.
  const QStringList addresses = Shown(form1().ListBox3());
  const QString memory = MemoText(form1().Memo1());
  // The same files read as decimal: PROGA's first byte count, 0A, is no decimal number.
  commands().HexadecimalFields1()->setChecked(false);
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  // 16384 is 4000 hex written in decimal, so the address itself reads well and the failure comes
  // from the file's field.
  Go(QStringLiteral("16384"));
  QCOMPARE(Boxes().last(),
           Failure("'0A' is not a valid integer value: " + program->folder.filePath("proga.obj") +
                   ", line 4, columns 8-9."));
  // The failed run must leave the earlier table, memory and execution address as they were.
  QCOMPARE(Shown(form1().ListBox3()), addresses);
  QCOMPARE(MemoText(form1().Memo1()), memory);
  QCOMPARE(commands().Label15()->text(), QStringLiteral("4020"));
}

void TextbookWindowTest::executionAddressCoversNothingOfTheWindow() {
  commands().RelocateandLink1()->setChecked(true);
  form1().show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1()));
  QWidget* client = form1().centralWidget();
  for (QLabel* label : {commands().Label14(), commands().Label15()}) {
    QVERIFY(label->isVisible());
    // The label's position is relative to the form, so it is mapped into the client area before
    // being compared with the components' geometry there.
    const QRect place(client->mapFrom(&form1(), label->pos()), label->size());
    QVERIFY(client->rect().contains(place));
    for (const main_window::Component& component : main_window::Components()) {
      const QWidget* described = client->findChild<QWidget*>(component.name);
      QVERIFY2(!place.intersects(described->geometry()), component.name);
    }
  }
  // The client area holds the described components alone.
  QCOMPARE(client->children().size(), qsizetype(main_window::Components().size()));
}

void TextbookWindowTest::shiftF1ExplainsAByteByItsRecords() {
  LoadTextbookExample();
  commands().HexadecimalFields1()->setChecked(true);
  commands().RelocateandLink1()->setChecked(true);
  form1().show();
  form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
  Go(QStringLiteral("4000"));
  ContentsMemo* memo = form1().Memo1();
  memo->setFocus();
  memo->SetCaret({5, 9});  // before 4054, PROGA's REF4
  QTest::keyClick(memo, Qt::Key_F1, Qt::ShiftModifier);
  QTRY_VERIFY(QToolTip::isVisible());
  // The tooltip is rich text; as plain text its line breaks are separator characters, turned into
  // newlines here.
  const QString tip = QTextDocumentFragment::fromHtml(QToolTip::text())
                          .toPlainText()
                          .replace(QChar::LineSeparator, u'\n');
  QVERIFY2(tip.contains("proga.obj line 7, a modification record of 6 half-bytes at 4054: "
                        "000014 + LISTC (4112) = 004126"),
           qPrintable(tip));
  QToolTip::hideText();

  // A row of the table, as a screen reader reads it.
  QListView* list = form1().ListBox1();
  list->setFocus();
  // Rows 0 to 2 are PROGA's and row 3 is the separator, so row 4 is PROGB.
  list->setCurrentIndex(list->model()->index(4, 0));
  QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(list)->focusChild();
  QVERIFY(cell);
  QVERIFY(cell->text(QAccessible::Description)
              .startsWith("Section PROGB: progb.obj line 1, the header record"));
}

QTEST_MAIN(TextbookWindowTest)
#include "textbook_window_test.moc"
