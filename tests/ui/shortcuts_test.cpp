/*
 * Drives the main form with synthetic key presses and judges each by its traces: edit text,
 * selection, clipboard, recorded boxes, offered file dialogs or the open popup. A data function
 * supplies a control's object name and a key, and its test focuses that control before sending the
 * key. Answers for dialogs and boxes are set before the key, because the command they serve runs
 * while the key is handled.
 */
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>

#include "contents_memo.h"
#include "window_test.h"

// The menu's shortcuts act whatever control has the focus, and the separators' Ctrl+X and
// Ctrl+A never reach an edit control. Run on a real X server as well, whose key bindings differ.
class ShortcutsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();

  void ctrlXAndCtrlAReachNoEditControl_data();
  void ctrlXAndCtrlAReachNoEditControl();
  void menuShortcutsActWhileAnEditHasFocus_data();
  void menuShortcutsActWhileAnEditHasFocus();
  void noShortcutActsWhileABoxIsOpen();
  void altOpensTheMenus_data();
  void altOpensTheMenus();

 private:
  QWidget* Focused(const QString& name);
};

// The base init runs first, and the form must be the active window before a test sends keys, since
// window shortcuts and focus depend on it.
void ShortcutsTest::init() {
  WindowTest::init();
  program->form1().show();
  program->form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&program->form1()));
}

// The name must be the object name of a child of the form, as the result is used without a null
// check.
QWidget* ShortcutsTest::Focused(const QString& name) {
  auto* widget = program->form1().findChild<QWidget*>(name);
  widget->setFocus();
  return widget;
}

void ShortcutsTest::ctrlXAndCtrlAReachNoEditControl_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("key");
  QTest::newRow("Ctrl+X in Edit1") << "Edit1" << int(Qt::Key_X);
  QTest::newRow("Ctrl+A in Edit1") << "Edit1" << int(Qt::Key_A);
  QTest::newRow("Ctrl+X in Memo1") << "Memo1" << int(Qt::Key_X);
  QTest::newRow("Ctrl+A in Memo1") << "Memo1" << int(Qt::Key_A);
}

void ShortcutsTest::ctrlXAndCtrlAReachNoEditControl() {
  QFETCH(QString, control);
  QFETCH(int, key);
  TForm1& form1 = program->form1();
  form1.Edit1()->setText("1234");
  // A partial selection makes either key visible: a cut would leave "14", and a select-all would
  // widen "23" to "1234".
  form1.Edit1()->setSelection(1, 2);
  form1.Memo1()->SetText("AB CD");
  form1.Memo1()->SetCaret({0, 1});
  // The second call extends from column 1 to column 3, selecting "B "; a cut would leave "ACD".
  form1.Memo1()->SetCaret({0, 3}, true);
  // A known clipboard text shows up a cut or copy even if the control's own text survived.
  QApplication::clipboard()->setText("before");

  QTest::keyClick(Focused(control), Qt::Key(key), Qt::ControlModifier);

  QCOMPARE(form1.Edit1()->text(), QStringLiteral("1234"));
  QCOMPARE(form1.Memo1()->Text(), QStringLiteral("AB CD"));
  if (control == "Edit1") {
    QCOMPARE(form1.Edit1()->selectedText(), QStringLiteral("23"));
  } else {
    QCOMPARE(form1.Memo1()->SelectedText(), QStringLiteral("B "));
  }
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
  QVERIFY(boxes::History().empty());
}

void ShortcutsTest::menuShortcutsActWhileAnEditHasFocus_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("offeredDialogs");
  // An empty string means that no box is expected.
  QTest::addColumn<QString>("box");
  QTest::newRow("Ctrl+L in Edit1") << "Edit1" << int(Qt::Key_L) << 1 << kPrompt;
  QTest::newRow("Ctrl+E in Edit1") << "Edit1" << int(Qt::Key_E) << 1 << QString();
  QTest::newRow("Ctrl+H in Edit1") << "Edit1" << int(Qt::Key_H) << 0 << kHelp;
  QTest::newRow("Ctrl+L in Memo1") << "Memo1" << int(Qt::Key_L) << 1 << kPrompt;
  QTest::newRow("Ctrl+E in Memo1") << "Memo1" << int(Qt::Key_E) << 1 << QString();
  QTest::newRow("Ctrl+H in ListBox1") << "ListBox1" << int(Qt::Key_H) << 0 << kHelp;
}

void ShortcutsTest::menuShortcutsActWhileAnEditHasFocus() {
  QFETCH(QString, control);
  QFETCH(int, key);
  QFETCH(int, offeredDialogs);
  QFETCH(QString, box);
  program->form1().Edit1()->setText("77");
  file_dialogs::SetNextOpenResult({});  // the dialog, if shown, is cancelled
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);

  QTest::keyClick(Focused(control), Qt::Key(key), Qt::ControlModifier);

  QCOMPARE(int(file_dialogs::OfferedFileNames().size()), offeredDialogs);
  // An empty name must become an empty list, because a list holding one empty string would not
  // equal an empty history.
  QCOMPARE(Boxes(), box.isEmpty() ? QStringList() : QStringList{box});
  // Ctrl+E ran the command instead of moving the cursor; Ctrl+L cleared the input.
  QCOMPARE(program->form1().Edit1()->text(), key == Qt::Key_L ? QString() : QStringLiteral("77"));
}

void ShortcutsTest::noShortcutActsWhileABoxIsOpen() {
  // This is set up before the box opens, as About2Click returns only once the box has closed. The
  // timer fires inside the box's event loop, and Return then ends it.
  WhenModalOpens([](QWidget* box) {
    QTest::keyClick(box, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_H, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
  });
  program->form1().About2Click();
  QVERIFY(file_dialogs::OfferedFileNames().isEmpty());
  // A Ctrl+H that got through would have added a second entry here.
  QCOMPARE(Boxes(), QStringList{kAbout});
}

void ShortcutsTest::altOpensTheMenus_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("menu");
  QTest::newRow("Alt+P") << "Edit1" << int(Qt::Key_P) << "Program1";
  QTest::newRow("Alt+H") << "Edit1" << int(Qt::Key_H) << "Help1";
  QTest::newRow("Alt+P in Memo1") << "Memo1" << int(Qt::Key_P) << "Program1";
}

void ShortcutsTest::altOpensTheMenus() {
  QFETCH(QString, control);
  QFETCH(int, key);
  QFETCH(QString, menu);
  QTest::keyClick(Focused(control), Qt::Key(key), Qt::AltModifier);
  // The menu may open after the key call has returned, so the popup is polled for.
  QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
  QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
  QApplication::activePopupWidget()->close();
}

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"
