// Program > Link Trace and stepping through the windows: the real keys F8 and F9, the rows as
// screen readers read them, and what selecting a row shows in the main window.

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "contents_memo.h"
#include "textbook_commands.h"
#include "trace_commands.h"
#include "window_test.h"

namespace {

// Steps a link through the trace window and checks that it ends as an unstepped GO! does. init
// loads these files and activates the main window; F8 or Step1 first starts a run and then takes
// one step at a time, and F9 or RunToEnd1 takes the rest. Screen and Steps turn the main window
// and the trace's rows into string lists, so that two runs can be compared whole. Loading files
// ends a stepped run and clears the lists, so a comparison saves its lists before loading again.
QStringList ExamplePaths() {
  return {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")};
}

// The memo's line `index`.
QString MemoLine(TForm1& form, int index) {
  // value() gives an empty string past the last line, so a memo that is too short fails the
  // comparison instead of stopping the program.
  return MemoText(form.Memo1()).split(u'\n').value(index);
}

// What the main window shows of a run.
QStringList Screen(TForm1& form) {
  QStringList shown;
  // A braced list in a range-for needs one element type, hence the casts to the common base class.
  for (const QAbstractItemView* list : {static_cast<QAbstractItemView*>(form.ListBox1()),
                                        static_cast<QAbstractItemView*>(form.ListBox2()),
                                        static_cast<QAbstractItemView*>(form.ListBox3()),
                                        static_cast<QAbstractItemView*>(form.ListBox4()),
                                        static_cast<QAbstractItemView*>(form.ListBox9())}) {
    // Each list becomes one entry, so a difference shows which list it is in.
    shown << Shown(list).join(u'|');
  }
  // The loader's own counters are compared too, since two runs could look alike and still leave
  // different state for the next one.
  const linkload::LinkState& s = form.State();
  shown << MemoText(form.Memo1())
        << QStringLiteral("%1 %2 %3 %4 %5")
               .arg(s.ProgAddr)
               .arg(s.CsAddr)
               .arg(s.CsLength)
               .arg(s.DumpLine)
               .arg(s.DumpColumn);
  return shown;
}

// The step column of the trace's rows.
QStringList Steps(TraceWindow* window) {
  QStringList steps;
  // There may be no trace window before the first step; StepUntil relies on getting an empty list
  // then.
  if (window == nullptr) return steps;
  const QAbstractItemModel* model = window->View()->model();
  // Column 5 is the step column. Entry n of the result is row n of the table, which lets a test
  // turn a step's text into its row.
  for (int row = 0; row < model->rowCount(); ++row) steps << model->index(row, 5).data().toString();
  return steps;
}

}  // namespace

class TraceTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();

  void stepWithF8ThenRunToEndWithF9LeavesWhatGoLeaves();
  void theRecordAboutToBeReadIsShownWithItsColumns();
  void screenReadersReadTheRows();
  void selectingARowSelectsWhatItProduced();
  void goFinishesAndLoadFilesEndsASteppedRun();
  void aFailureIsARowNamingItsPlace();
  void theMenusKeysActInTheTraceWindow();
  void accessKeysOpenTheTraceAndStep();
  void okInADuplicateBoxFinishesTheRunAsGoDoes();
  void relocateAndLinkStepsRecordByRecordWithF8AndF9();
  void aSteppedRunShowsTheProblemsBoxAsGoDoes();

 private:
  void PressInMain(Qt::Key key);
  void StepUntil(const QString& next, int presses);
};

void TraceTest::init() {
  // The base class goes first, as the lines below use the program and the form.
  WindowTest::init();
  program->LoadFiles(ExamplePaths());
  form1().Edit1()->setText("1000");
  form1().show();
  form1().activateWindow();
  // F8 and F9 are matched against the active window, so a test must not press them earlier.
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
}

// Presses F8 until the trace's next step is `next`, at most `presses` times.
void TraceTest::StepUntil(const QString& next, int presses) {
  // The last row is looked at before each press, so the awaited step is still to be taken on
  // return. Running out of presses is not reported here: the caller's next comparison has to catch
  // it.
  for (int i = 0; i < presses; ++i) {
    const QStringList steps = Steps(form1().Trace().Window());
    if (!steps.isEmpty() && steps.last() == next) return;
    PressInMain(Qt::Key_F8);
  }
}

void TraceTest::PressInMain(Qt::Key key) {
  // The focus may be in the trace window, or nowhere if no window is active; the form gets the key
  // in the latter case.
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &form1(), key);
}

void TraceTest::stepWithF8ThenRunToEndWithF9LeavesWhatGoLeaves() {
  form1().Edit1()->setFocus();
  PressInMain(Qt::Key_F8);  // the run starts and waits before its first step
  TraceWindow* window = form1().Trace().Window();
  QVERIFY(window != nullptr);
  QVERIFY(window->isVisible());
  // Starting takes no step, so the one row is the step to come.
  QCOMPARE(Steps(window), QStringList{"Next: reads the load address from the edit box"});
  // The trace window has just opened and may be the active one; the next F8 has to come from the
  // main window.
  form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
  form1().Edit1()->setFocus();
  PressInMain(Qt::Key_F8);
  PressInMain(Qt::Key_F8);
  QCOMPARE(Shown(form1().ListBox1()), QStringList{"MAIN  "});
  // Two steps taken, the load address and the header record, and the row for the next one.
  QCOMPARE(Steps(window).size(), 3);
  QCOMPARE(Steps(window).last(), QStringLiteral("Next: reads an entry of the define record"));
  PressInMain(Qt::Key_F9);
  QVERIFY(!form1().Trace().Stepping());
  const QStringList stepped = Screen(form1());
  const QStringList trace = Steps(window);

  // Loading again clears what the stepped run left, so GO! starts from the same state.
  program->LoadFiles(ExamplePaths());
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();
  QCOMPARE(Screen(form1()), stepped);
  QCOMPARE(Steps(window), trace);  // the window, on screen, shows the GO!'s trace
  // Two empty traces would also be equal, so the length is fixed as well.
  QCOMPARE(trace.size(), 21);
}

void TraceTest::theRecordAboutToBeReadIsShownWithItsColumns() {
  form1().Step1()->trigger();
  // The first trigger starts the run and the second reads the load address.
  form1().Step1()->trigger();  // the load address read; the header record is next
  const QString pane = form1().Trace().Window()->RecordPane()->text();
  QVERIFY2(pane.startsWith("3-main.txt, line 1:"), qPrintable(pane));
  // Columns 2-7 and 16-19 marked.
  QVERIFY2(pane.contains("H<span style=\"background:#ffd24d\"><b>MAIN  </b></span>00000000<span "
                         "style=\"background:#ffd24d\"><b>0040</b></span>"),
           qPrintable(pane));
  form1().StopStepping1()->trigger();
  QVERIFY(!form1().Trace().Stepping());
  QCOMPARE(Steps(form1().Trace().Window()).last(),
           QStringLiteral("Stopped here: the rest of the run was not taken"));
  // The run stopped before the header record was read, so no address has been listed.
  QCOMPARE(Shown(form1().ListBox3()), QStringList{});
}

void TraceTest::screenReadersReadTheRows() {
  form1().BitBtn1Click();
  form1().LinkTrace1()->trigger();
  QTableView* view = form1().Trace().Window()->View();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  QVERIFY(table != nullptr);
  QAccessibleTableInterface* cells = table->tableInterface();
  QVERIFY(cells != nullptr);
  // Row 0 is the load address, so row 1 is MAIN's header record. The cell speaks for its whole
  // row: step, pass, section, file, line and record.
  QCOMPARE(cells->cellAt(1, 5)->text(QAccessible::Name),
           QStringLiteral("Step Section MAIN at 1000, length 40, pass 1, section MAIN, 3-main.txt "
                          "line 1, record H"));
  // A cell of another column reads its row too, and the parts this row has no value for are left
  // out.
  QCOMPARE(cells->cellAt(4, 0)->text(QAccessible::Name),
           QStringLiteral("Step Separator rows, pass 1"));
}

void TraceTest::selectingARowSelectsWhatItProduced() {
  form1().BitBtn1Click();
  form1().LinkTrace1()->trigger();
  TraceWindow* window = form1().Trace().Window();
  QTableView* view = window->View();
  const QStringList steps = Steps(window);
  // Hexadecimal fields are off, so these numbers are decimal: 1040 + 26 = 1066.
  view->setCurrentIndex(view->model()->index(steps.indexOf("Symbol TOTAL at 1040 + 26 = 1066"), 0));
  QCOMPARE(form1().ListBox2()->currentIndex().row(), 6);
  QCOMPARE(form1().ListBox3()->currentIndex().data().toString(), QStringLiteral("1066"));
  const int firstRecord = steps.indexOf("Text record: bytes 1000-1023 listed on lines 1-2");
  view->setCurrentIndex(view->model()->index(firstRecord, 0));
  // The 24 bytes from 1000 to 1023 fill the first line with 16 and take 8 of the second, so the
  // selection spans both.
  QCOMPARE(form1().Memo1()->SelectedText(),
           QStringLiteral("A54DCA18 2530BB1D 6D132CDE D6237B2E\nD91E3F72 1FCB1971"));
  // An edit of what the step listed: the row says so.
  form1().Memo1()->SetCaret({0, 0});
  // Overwrites the A5 that begins the first record's lines, inside the range that its row selects.
  form1().Memo1()->Replace({0, 0}, {0, 2}, "ZZ");
  // Choosing the row that is already current changes nothing, so the test moves to the row above
  // and back.
  view->setCurrentIndex(view->model()->index(firstRecord - 1, 0));
  view->setCurrentIndex(view->model()->index(firstRecord, 0));
  QCOMPARE(window->Status(),
           QStringLiteral("What this step listed was edited since: the lines no longer show it"));
}

void TraceTest::goFinishesAndLoadFilesEndsASteppedRun() {
  form1().Step1()->trigger();
  form1().Step1()->trigger();
  QVERIFY(form1().Trace().Stepping());
  // GO! here carries on the run already started, and does not begin another.
  form1().BitBtn1Click();  // GO! finishes the stepped run: the same link, one run
  QVERIFY(!form1().Trace().Stepping());
  QCOMPARE(form1().Trace().Window()->Status(), QStringLiteral("GO! finished the stepped run"));
  QCOMPARE(Shown(form1().ListBox9()).size(), 26);

  // The earlier run is over, so these two start a new one and take its first step.
  form1().Step1()->trigger();
  form1().Step1()->trigger();
  program->LoadFiles(ExamplePaths());
  QVERIFY(!form1().Trace().Stepping());
  QCOMPARE(form1().Trace().Window()->Status(), QStringLiteral("Load Files ended the stepped run"));
  QCOMPARE(Shown(form1().ListBox1()), QStringList{});
}

void TraceTest::aFailureIsARowNamingItsPlace() {
  const QString bad = program->Write("bad.txt", "HBAD   000000000010\n\nR\nT000000xx\n");
  program->LoadFiles({ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), bad});
  form1().Edit1()->setText("0");
  // Clears the boxes recorded so far, so the comparison below sees those of the run alone.
  boxes::ResetForTests();
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().Step1()->trigger();
  form1().RunToEnd1()->trigger();
  // The box gives the message without the place; the trace's row adds the file, line and columns.
  QCOMPARE(Boxes(), QStringList{Failure("'xx' is not a valid integer value.")});
  QCOMPARE(
      Steps(form1().Trace().Window()).last(),
      QStringLiteral("Failed: 'xx' is not a valid integer value (bad.txt, line 4, columns 8-9)"));
}

void TraceTest::theMenusKeysActInTheTraceWindow() {
  form1().LinkTrace1()->trigger();
  TraceWindow* window = form1().Trace().Window();
  QVERIFY(QTest::qWaitForWindowActive(window));
  boxes::ResetForTests();
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  // The key goes to the trace's own table, yet opens the help box of the main window's menu.
  QTest::keyClick(window->View(), Qt::Key_H, Qt::ControlModifier);
  QCOMPARE(Boxes(), QStringList{kHelp});
  // No run is under way, so this F8 starts one.
  QTest::keyClick(window->View(), Qt::Key_F8);  // and the trace's own keys
  QVERIFY(form1().Trace().Stepping());
}

void TraceTest::accessKeysOpenTheTraceAndStep() {
  // Alt+P, then the item's letter: T opens the trace, S steps, P stops.
  for (const Qt::Key key : {Qt::Key_T, Qt::Key_S, Qt::Key_S, Qt::Key_P}) {
    // T opens the trace window, which may take activation, so each round brings the main window
    // back before pressing Alt+P.
    form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form1()));
    QTest::keyClick(form1().Edit1(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), key);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  }
  TraceWindow* window = form1().Trace().Window();
  QVERIFY(window != nullptr && window->isVisible());
  QVERIFY(!form1().Trace().Stepping());
  // The first S only starts the run and the second reads the address, so one step stands before
  // the stop.
  QCOMPARE(Steps(window),
           (QStringList{"Load address 1000", "Stopped here: the rest of the run was not taken"}));
}

void TraceTest::okInADuplicateBoxFinishesTheRunAsGoDoes() {
  const QString same = program->Write("same.txt", "HSAME   000000000004\n\nR\nT00000002AABB\nM\n");
  // The same file three times over, so the second section's name is already in the table.
  program->LoadFiles({same, same, same});
  form1().Edit1()->setText("0");
  boxes::ResetForTests();
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  // Stops at the first box; the limit of 5 turns a box that never comes into a failed comparison,
  // not an endless loop.
  for (int i = 0; i < 5 && Boxes().isEmpty(); ++i) form1().Step1()->trigger();
  QCOMPARE(Boxes(), QStringList{"Error| Duplicate external symbol SAME  , exiting"});
  QVERIFY(!form1().Trace().Stepping());  // the run went on to its end, the program to close
  QCOMPARE(Shown(form1().ListBox9()).size(), 26);
  QVERIFY(form1().Session().closing.Closing());
}

void TraceTest::relocateAndLinkStepsRecordByRecordWithF8AndF9() {
  const QStringList book = {ExamplePath("textbook/1-progc.txt"),
                            ExamplePath("textbook/2-progb.txt"),
                            ExamplePath("textbook/3-proga.txt")};
  program->LoadFiles(book);
  TextbookCommands& textbook = *form1().Textbook();
  textbook.HexadecimalFields1()->setChecked(true);
  textbook.RelocateandLink1()->setChecked(true);
  form1().Edit1()->setText("4000");
  form1().Edit1()->setFocus();
  boxes::ResetForTests();
  PressInMain(Qt::Key_F8);
  TraceWindow* window = form1().Trace().Window();
  QVERIFY(window != nullptr);

  // Memory laid out from 4000, nothing written in it yet.
  StepUntil(QStringLiteral("Next: reads a text record"), 40);
  QCOMPARE(Steps(window).last(), QStringLiteral("Next: reads a text record"));
  // The address rows are laid out before any text record is read.
  QCOMPARE(Shown(form1().ListBox9()).size(), 20);
  QCOMPARE(MemoLine(form1(), 2), QStringLiteral("???????? ???????? ???????? ????????"));
  PressInMain(Qt::Key_F8);  // PROGA's first text record, at 4020
  QCOMPARE(MemoLine(form1(), 2), QStringLiteral("03201D77 10000405 0014???? ????????"));
  // The last row is the step to come, so the one just taken is second from the end.
  QCOMPARE(Steps(window).value(Steps(window).size() - 2),
           QStringLiteral("T record: bytes 4020-4029"));

  StepUntil(QStringLiteral("Next: reads a modification record"), 10);
  PressInMain(Qt::Key_F8);  // M00002405+LISTB
  // Five half-bytes from 4024 skip the high half of the first byte: in 100004 the 1 stays, and
  // 00004 + 40C3 = 040C7 gives 1040C7.
  QCOMPARE(MemoLine(form1(), 2), QStringLiteral("03201D77 1040C705 0014???? ????????"));
  QCOMPARE(Steps(window).value(Steps(window).size() - 2),
           QStringLiteral("M record: 00004 + LISTB (40C3) = 040C7 at 4024"));
  // The next one, M00005406+LISTC: its address, length and name marked, not its sign.
  const QString pane = window->RecordPane()->text();
  QVERIFY2(pane.contains("M<span style=\"background:#ffd24d\"><b>00005406</b></span>+<span "
                         "style=\"background:#ffd24d\"><b>LISTC</b></span>"),
           qPrintable(pane));

  PressInMain(Qt::Key_F9);
  QVERIFY(!form1().Trace().Stepping());
  // Screen leaves out the execution address, so its label is added on both sides of the
  // comparison.
  const QStringList stepped = Screen(form1()) << textbook.Label15()->text();
  const QStringList trace = Steps(window);
  // Saved before the boxes are reset for the second run.
  const QStringList shown = Boxes();

  program->LoadFiles(book);
  boxes::ResetForTests();
  form1().Edit1()->setText("4000");
  form1().BitBtn1Click();
  QCOMPARE(Screen(form1()) << textbook.Label15()->text(), stepped);
  QCOMPARE(Steps(window), trace);
  QCOMPARE(Boxes(), shown);
  QVERIFY(trace.contains("M record: 000014 + LISTC (4112) = 004126 at 4054"));
  // Files are linked from the third name back, so the last end record is PROGC's.
  QCOMPARE(trace.last(), QStringLiteral("End record: no execution address"));
}

void TraceTest::aSteppedRunShowsTheProblemsBoxAsGoDoes() {
  const QStringList files = {
      program->Write("c.obj", "HC     000000000000\n"),
      program->Write("b.obj", "HB     000000000000\n"),
      program->Write("a.obj",
                     "HA     000000000008\nT00000008AABBCCDDEEFF0011\nT0000000100\n"
                     "M00000006+NONE\nM00000106+OTHER\n")};
  form1().Textbook()->HexadecimalFields1()->setChecked(true);
  form1().Textbook()->RelocateandLink1()->setChecked(true);
  // Both ways share one setup, so a difference in the result can come only from stepping.
  const auto link = [&](bool stepped) {
    program->LoadFiles(files);
    form1().Edit1()->setText("4000");
    form1().Edit1()->setFocus();
    boxes::ResetForTests();
    // Set after the reset, ready for the box that ends the run.
    boxes::SetNextAnswer(boxes::BoxAnswer::Ok);  // the box of problems
    if (!stepped) {
      form1().BitBtn1Click();
      return;
    }
    StepUntil(QStringLiteral("Next: reads a modification record"), 20);
    // Takes the record naming NONE; the one naming OTHER is left for F9.
    PressInMain(Qt::Key_F8);
    // The record the loader went past says why; the box lists them all once the run is over.
    QCOMPARE(Steps(form1().Trace().Window()).value(Steps(form1().Trace().Window()).size() - 2),
             QStringLiteral("M record: no section defines NONE, which is not in the external "
                            "symbol table: the field is left as it was"));
    // One problem is known by now, but the box must wait for the end of the run.
    QVERIFY(Boxes().isEmpty());
    PressInMain(Qt::Key_F9);
    QVERIFY(!form1().Trace().Stepping());
  };
  link(true);
  const QStringList stepped = Boxes() << Screen(form1());
  QCOMPARE(Boxes().size(), 1);
  // The three are the byte written twice and the two undefined names.
  QVERIFY(Boxes()[0].startsWith("Problems|The link went on past 3 problems:"));
  link(false);
  QCOMPARE(Boxes() << Screen(form1()), stepped);
}

QTEST_MAIN(TraceTest)
#include "trace_test.moc"
