#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

#include "Unit3.h"
#include "contents_memo.h"
#include "window_test.h"

// Inputs far larger than an object file needs, through the windows: each ends in its result as
// soon as the same input without its excess would.
class LongInputsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void aFloodOfDuplicatesEndsWithTheRunOnceAnsweredOk_data();
  void aFloodOfDuplicatesEndsWithTheRunOnceAnsweredOk();
  void theEditorTakesALongLineWrapped_data();
  void theEditorTakesALongLineWrapped();
};

namespace {

// A section whose define record holds `names` entries, every one named FLOOD.
QByteArray FloodSection(int names) {
  return "HFLOODS000000000004\nD" + QByteArray("FLOOD 000000").repeated(names) +
         "\nR\nT0000000201FF\nM";
}

}  // namespace

void LongInputsTest::aFloodOfDuplicatesEndsWithTheRunOnceAnsweredOk_data() {
  QTest::addColumn<int>("names");
  QTest::addColumn<int>("cancelled");  // boxes closed through the title bar before the OK
  QTest::newRow("10,000 equal names") << 10000 << 0;
  QTest::newRow("83,333 equal names, a line of a million characters") << 83333 << 0;
  QTest::newRow("83,333 equal names, three boxes cancelled first") << 83333 << 3;
}

void LongInputsTest::aFloodOfDuplicatesEndsWithTheRunOnceAnsweredOk() {
  QFETCH(int, names);
  QFETCH(int, cancelled);
  const QString flood = program->Write("flood.txt", FloodSection(names));
  const QString other =
      program->Write("other.txt", "HOTHER 000000000004\nDONE   000000\nR\nT00000001AA\nM");
  program->LoadFiles({other, other, flood});  // the flood is linked first
  boxes::ResetForTests();
  form1().show();
  QSignalSpy closing(&form1(), &TForm1::closeRequested);
  form1().Edit1()->setText("0");

  // The user closes the first boxes through the title bar, then presses Enter on the next.
  int shown = 0;
  std::function<void(QWidget*)> answer = [&](QWidget* box) {
    ++shown;
    if (shown <= cancelled) {
      box->close();
      WhenModalOpens(answer);
    } else {
      QTest::keyClick(box->findChild<QPushButton*>("OK"), Qt::Key_Return);
    }
  };
  WhenModalOpens(answer);
  QTest::mouseClick(form1().BitBtn1(), Qt::LeftButton);

  QCOMPARE(closing.count(), 1);
  const QStringList report(cancelled + 1, "Error| Duplicate external symbol FLOOD , exiting");
  QCOMPARE(Boxes(), report);
  // The boxes still due once the OK was given are not even asked for, nor those of the third
  // section meeting the second: the rest of the run does what it does without duplicates.
  QCOMPARE(boxes::AskedCount(), cancelled + 1LL);
  // The whole run was carried out: every row of the table and the listing.
  QCOMPARE(form1().ListBox2()->model()->rowCount(), (1 + names) + 1 + 2 + 1 + 2);
  QCOMPARE(form1().ListBox3()->model()->rowCount(), form1().ListBox2()->model()->rowCount());
  QCOMPARE(form1().ListBox9()->model()->rowCount(), 26);
  QCOMPARE(form1().Memo1()->Lines().Line(0), std::string_view("01FFAAAA"));
}

namespace {

// One line of `characters` characters without a blank, as a text record might run on.
QByteArray LongLine(int characters) {
  return "T" + QByteArray("0123456789ABCDEF").repeated(characters / 16 + 1).left(characters - 1);
}

const QByteArray kDefineRecord = "DLISTA 000040ENDA  000054LISTB 000060LISTC 000070";

}  // namespace

void LongInputsTest::theEditorTakesALongLineWrapped_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("pasted");          // typed in with Ctrl+V rather than opened
  QTest::addColumn<bool>("breaksAtBlanks");  // the first line's screen lines end at blanks
  QTest::newRow("1,000,000 characters opened") << LongLine(1000000) << false << false;
  QTest::newRow("1,000,000 characters pasted") << LongLine(1000000) << true << false;
  QTest::newRow("the long line after a define record")
      << kDefineRecord + "\n" + LongLine(1000000) << false << false;
  QTest::newRow("a define record alone, as before") << kDefineRecord << false << true;
  QTest::newRow("a define record after the long line was opened") << kDefineRecord << false << true;
}

void LongInputsTest::theEditorTakesALongLineWrapped() {
  QFETCH(QByteArray, text);
  QFETCH(bool, pasted);
  QFETCH(bool, breaksAtBlanks);
  TForm3& editor = program->form3();
  QPlainTextEdit* memo = editor.Memo1();
  const QString shortFile = program->Write("short.txt", "HSHORT 000000000004\r\nR");
  if (QByteArray(QTest::currentDataTag()).contains("after the long line")) {
    file_dialogs::SetNextOpenResult(
        {shortFile, shortFile, program->Write("long.txt", LongLine(1000000))});
    form1().N1Click();
  }
  if (pasted) {
    file_dialogs::SetNextOpenResult({shortFile, shortFile, shortFile});
    form1().N1Click();
    QApplication::clipboard()->setText(QString::fromLatin1(text));
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  } else {
    QByteArray crLf = text;
    file_dialogs::SetNextOpenResult(
        {shortFile, shortFile, program->Write("file.txt", crLf.replace("\n", "\r\n"))});
    form1().N1Click();  // the third name goes into Memo1
  }
  QVERIFY(editor.isVisible());
  QVERIFY(QTest::qWaitForWindowExposed(&editor));

  // The text is intact, wrapped at the memo's width.
  QCOMPARE(latin1::Text(memo), text.toStdString());
  QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  const QTextBlock last = memo->document()->lastBlock();
  const int width = memo->viewport()->width();
  QVERIFY(last.layout()->lineCount() >= last.length() / 200);
  for (int i = 0; i < last.layout()->lineCount(); i += 997) {
    QVERIFY(last.layout()->lineAt(i).naturalTextWidth() <= width);
  }
  if (breaksAtBlanks) {
    const QTextLayout* first = memo->document()->firstBlock().layout();
    QVERIFY(first->lineCount() > 1);
    for (int i = 1; i < first->lineCount(); ++i) {
      QCOMPARE(text.at(first->lineAt(i).textStart() - 1), ' ');
    }
  }

  // Scrolled to its end, the memo shows the line's last characters.
  QScrollBar* bar = memo->verticalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  const QTextCursor shown =
      memo->cursorForPosition(memo->viewport()->rect().bottomLeft() - QPoint(0, 8));
  QVERIFY(shown.position() > memo->document()->characterCount() - 200);
}

QTEST_MAIN(LongInputsTest)
#include "long_inputs_test.moc"
