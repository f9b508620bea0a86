/*
 * Drives real key presses and right-clicks through the main window and the editor, and checks
 * where the focus lands, what the edit controls' menus offer and that tabbing leaves the texts
 * alone. Both tests are driven by data rows naming a window and a control by object name. Each row
 * first goes through OpenWindow, which fills the window and makes it active, since focus can't be
 * followed in an inactive one. The control is then looked up as a child of that window, so the
 * same name, such as Memo1, can serve in both.
 */
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include "window_test.h"

// The keyboard as a user meets it: Tab and Shift+Tab pressed through each window's tab order,
// and the edit controls' context menus.
class KeyboardTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so the
  // two names must change together.
  void tabWalksTheOrderAndTypesNothing_data();
  void tabWalksTheOrderAndTypesNothing();
  void editMenusShowNoKeyTheProgramTakes_data();
  void editMenusShowNoKeyTheProgramTakes();

 private:
  // A window with text in its memos, on screen and active, as a window manager activates it.
  QWidget* OpenWindow(const QString& name);
};

// Returns null when the window does not become active in time; callers check the pointer before
// using it. Any name but Form1 gives the editor.
QWidget* KeyboardTest::OpenWindow(const QString& name) {
  const QStringList examples = {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"),
                                ExamplePath("3-main.txt")};
  QWidget* window = nullptr;
  if (name == "Form1") {
    program->LoadFiles(examples);
    program->form1().Edit1()->setText("1000");
    program->form1().BitBtn1Click();  // the contents memo holds the listing
    window = &program->form1();
  } else {
    // The answer has to be queued before the click, which asks for the files.
    file_dialogs::SetNextOpenResult(examples);
    program->form1().N1Click();
    window = &program->form3();
  }
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) return nullptr;
  return window;
}

void KeyboardTest::tabWalksTheOrderAndTypesNothing_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("start");
  QTest::addColumn<bool>("backwards");      // Shift+Tab
  QTest::addColumn<QStringList>("visits");  // where the focus goes, one press at a time
  const QStringList main = {"Edit1",    "ListBox1", "ListBox2", "ListBox3",
                            "ListBox4", "BitBtn1",  "ListBox9", "Memo1"};
  const QStringList editor = {"Button1", "Memo1", "Memo2", "Memo3"};
  // Lists the stops after `start`, wrapping round and ending on `start` itself, so a full circle
  // is one press per control. `start` counts in the forward order: for the editor from 1
  // backwards, the reversed list is Memo3, Memo2, Memo1, Button1 and `from` is 4 - 1 - 1 = 2,
  // giving Button1, Memo3, Memo2, Memo1.
  auto walk = [](QStringList order, qsizetype start, bool backwards) {
    if (backwards) std::reverse(order.begin(), order.end());
    const qsizetype from = backwards ? order.size() - 1 - start : start;
    return order.mid(from + 1) + order.mid(0, from + 1);
  };
  QTest::newRow("main window, Tab from Edit1") << "Form1"
                                               << "Edit1" << false << walk(main, 0, false);
  QTest::newRow("main window, Shift+Tab from Edit1") << "Form1"
                                                     << "Edit1" << true << walk(main, 0, true);
  QTest::newRow("main window, Tab from Memo1") << "Form1"
                                               << "Memo1" << false << walk(main, 7, false);
  QTest::newRow("main window, Shift+Tab from Memo1") << "Form1"
                                                     << "Memo1" << true << walk(main, 7, true);
  QTest::newRow("editor, Tab from Save") << "Form3"
                                         << "Button1" << false << walk(editor, 0, false);
  QTest::newRow("editor, Shift+Tab from Save") << "Form3"
                                               << "Button1" << true << walk(editor, 0, true);
  QTest::newRow("editor, Tab from Memo2") << "Form3"
                                          << "Memo2" << false << walk(editor, 2, false);
  QTest::newRow("editor, Shift+Tab from Memo1") << "Form3"
                                                << "Memo1" << true << walk(editor, 1, true);
}

void KeyboardTest::tabWalksTheOrderAndTypesNothing() {
  QFETCH(QString, window);
  QFETCH(QString, start);
  QFETCH(bool, backwards);
  QFETCH(QStringList, visits);
  QWidget* shown = OpenWindow(window);
  QVERIFY(shown);
  // The anchored pattern takes only children named exactly Memo1, Memo2 or Memo3; the main window
  // and the editor differ in how many they have.
  const QList<QWidget*> memos = shown->findChildren<QWidget*>(QRegularExpression("^Memo[123]$"));
  QVERIFY(!memos.isEmpty());
  QStringList textsBefore;
  for (QWidget* memo : memos) textsBefore << MemoText(memo);
  const QString typedBefore = program->form1().Edit1()->text();

  auto* first = shown->findChild<QWidget*>(start);
  first->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), first);
  QStringList visited;
  for (qsizetype press = 0; press < visits.size(); ++press) {
    // As the X server delivers them: Tab, and Shift+Tab as Backtab with Shift held.
    QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    // A lost focus is recorded as "none", so it shows up in the comparison as a wrong stop.
    visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none");
  }

  QCOMPARE(visited, visits);
  QStringList textsAfter;
  for (QWidget* memo : memos) textsAfter << MemoText(memo);
  // A memo that took Tab as a character would differ here even if the focus had moved on as
  // expected.
  QCOMPARE(textsAfter, textsBefore);
  QCOMPARE(program->form1().Edit1()->text(), typedBefore);
}

void KeyboardTest::editMenusShowNoKeyTheProgramTakes_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("control");
  QTest::newRow("load address") << "Form1"
                                << "Edit1";
  QTest::newRow("contents memo") << "Form1"
                                 << "Memo1";
  QTest::newRow("editor Memo1") << "Form3"
                                << "Memo1";
  QTest::newRow("editor Memo2") << "Form3"
                                << "Memo2";
  QTest::newRow("editor Memo3") << "Form3"
                                << "Memo3";
}

// Ctrl+X and Ctrl+A belong to the menu separators and never reach a control, so its menu does
// not offer them beside Cut and Select All; the items still work by mouse.
void KeyboardTest::editMenusShowNoKeyTheProgramTakes() {
  QFETCH(QString, window);
  QFETCH(QString, control);
  QWidget* shown = OpenWindow(window);
  QVERIFY(shown);
  auto* edit = shown->findChild<QWidget*>(control);
  // The load address is a single-line edit and is read directly; the other controls are memos.
  const QString text =
      edit == program->form1().Edit1() ? program->form1().Edit1()->text() : MemoText(edit);
  // With an empty text the closing comparison would prove nothing.
  QVERIFY(!text.isEmpty());
  edit->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), edit);

  // Right-clicks the control and picks an item of its menu with the mouse.
  QStringList items;
  auto pick = [&](const QString& caption) {
    auto* area = qobject_cast<QAbstractScrollArea*>(edit);
    // A scroll area gets its mouse and menu events through its viewport, a line edit gets them
    // itself.
    QWidget* target = area ? area->viewport() : edit;
    const QPoint at(10, 10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // sendEvent returns once the handler has run, so the menu must already be open, without
    // blocking, when the next line looks for it.
    QApplication::sendEvent(target, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    items.clear();
    QAction* chosen = nullptr;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      items << item->text();
      // Compares the caption without its mnemonic mark and without the key after the tab:
      // "&Copy\tCtrl+C" becomes "Copy".
      if (QString(item->text()).remove(u'&').section(u'\t', 0, 0) == caption) chosen = item;
    }
    QVERIFY(chosen && chosen->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    // The menu has to be gone before the next pick, which would otherwise find this one as the
    // active popup.
    QTRY_VERIFY(!QApplication::activePopupWidget());
  };
  // Comes before Cut, which needs a selection to be enabled and must take the whole text.
  pick("Select All");
  QCOMPARE(
      items,
      (QStringList{"&Undo\t" + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
                   "&Redo\t" + QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText),
                   "Cu&t", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Delete", "Select All"}));
  // Emptied so that only the Cut below can have put the text there.
  QApplication::clipboard()->clear();
  pick("Cut");
  // Line breaks are dropped from both sides, so only the other characters count.
  QCOMPARE(QApplication::clipboard()->text().replace(u'\n', QString()),
           QString(text).replace(u'\n', QString()));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
