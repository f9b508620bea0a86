// The contents memo against a plain text edit: random key sequences replayed on both, compared
// after every key (memo_parity.h), and the sequences a hostile user found as named cases.
#include "memo_parity.h"

#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <random>

#include "contents_memo.h"
#include "program_fixture.h"

namespace {

// The texts a run starts from: the two lines, and random ones of letters, blanks,
// punctuation, symbols of the upper half of Latin-1, tabs and breaks.
ParityStart RandomStart(std::mt19937& random) {
  static const QString characters = QString::fromUtf8("ab  c.-\xc3\x97\xc3\xa9\t\n\n");
  if (random() % 3 == 0) return {QStringLiteral("ab cd\nef gh"), static_cast<int>(random() % 12)};
  QString text;
  const int length = static_cast<int>(random() % 14);
  for (int i = 0; i < length; ++i) text += characters[random() % characters.size()];
  return {text, static_cast<int>(random() % (text.size() + 1))};
}

QList<ParityStep> RandomSteps(std::mt19937& random) {
  const QList<ParityStep>& alphabet = MemoParity::Alphabet();
  QList<ParityStep> steps;
  const int length = 1 + static_cast<int>(random() % 16);
  for (int i = 0; i < length; ++i) steps << alphabet[random() % alphabet.size()];
  return steps;
}

QString Shown(const ParityStart& start) {
  QString text = start.text;
  text.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
  return QStringLiteral("\"%1\" caret %2").arg(text).arg(start.caret);
}

}  // namespace

class MemoParityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    program = std::make_unique<ProgramFixture>();
    program->form1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->form1()));
    ContentsMemo* memo = program->form1().Memo1();
    edit = new QPlainTextEdit(memo->parentWidget());
    edit->setGeometry(memo->geometry());
    edit->setFont(memo->font());
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->show();
    parity = std::make_unique<MemoParity>(memo, edit);
  }
  void cleanupTestCase() {
    parity.reset();
    program.reset();
  }

  void randomKeySequencesAgree();
  void theSequencesFoundAgree_data();
  void theSequencesFoundAgree();
  void typingGoesOnAfterAClickAwayAndBack();
  void anInputMethodsTextIsAStepThatTypingJoins();

 private:
  std::unique_ptr<ProgramFixture> program;
  QPlainTextEdit* edit = nullptr;
  std::unique_ptr<MemoParity> parity;
};

void MemoParityTest::randomKeySequencesAgree() {
  // Fewer on a real X server, where every clipboard text is a round trip.
  const int runs = qEnvironmentVariableIntValue("MEMO_PARITY_RUNS")
                       ? qEnvironmentVariableIntValue("MEMO_PARITY_RUNS")
                   : QGuiApplication::platformName() == u"xcb" ? 2000
                                                               : 10000;
  // A fixed seed; MEMO_PARITY_SEED tries others by hand.
  std::mt19937 random(qEnvironmentVariableIsSet("MEMO_PARITY_SEED")
                          ? qEnvironmentVariableIntValue("MEMO_PARITY_SEED")
                          : 26);
  QStringList failures;
  QSet<QString> seen;
  for (int run = 0; run < runs && failures.size() < 40; ++run) {
    const ParityStart start = RandomStart(random);
    const QList<ParityStep> steps = RandomSteps(random);
    if (!parity->Run(start, steps)) continue;
    const QList<ParityStep> shrunk = parity->Shrink(start, steps);
    const QString script = MemoParity::Script(shrunk);
    if (seen.contains(script)) continue;
    seen.insert(script);
    failures << QStringLiteral("from %1: %2\n%3")
                    .arg(Shown(start), script, parity->Run(start, shrunk)->what);
  }
  for (auto [difference, count] : parity->KnownDifferenceCounts().asKeyValueRange())
    qInfo("known difference met %d times: %s", count, qPrintable(difference));
  if (!failures.isEmpty()) QFAIL(qPrintable(failures.join(u'\n')));
}

void MemoParityTest::theSequencesFoundAgree_data() {
  // Keys a hostile user found to differ, each from "ab cd" / "ef gh", caret 0, clipboard "x";
  // where the plain text edit is at fault, the known difference the memo keeps.
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("known");
  QTest::newRow("a symbol of Latin-1's upper half is a letter to Ctrl+Delete")
      << QString::fromUtf8("type \xc3\x97, Home, Ctrl+Delete") << QString();
  QTest::newRow("a symbol of Latin-1's upper half is a letter to Ctrl+Left")
      << QString::fromUtf8("type \xc3\x97, Ctrl+Right, Ctrl+Left") << QString();
  QTest::newRow("typing after a replaced selection is undone with it")
      << "Ctrl+Shift+End, type a, Ctrl+Right, type _, Ctrl+Z" << QString();
  QTest::newRow("Down on the last line keeps the typing run")
      << QString::fromUtf8("Ctrl+End, type a, Down, type \xc3\xa9, Ctrl+Z") << QString();
  QTest::newRow("Up on the first line stays") << "End, Up, Shift+Down" << QString();
  QTest::newRow("Shift+Down on the last line selects to the end and forgets the column")
      << "Ctrl+Shift+End, Home, Shift+Down, Up, type -" << QString();
  QTest::newRow("undoing a paste at a line's start leaves the caret there")
      << "Ctrl+V, Ctrl+Z" << MemoParity::kPasteUndone;
}

void MemoParityTest::theSequencesFoundAgree() {
  QFETCH(QString, keys);
  QFETCH(QString, known);
  const auto difference = parity->Run({QStringLiteral("ab cd\nef gh"), 0}, MemoParity::Steps(keys));
  QVERIFY2(!difference, difference ? qPrintable(difference->what) : "");
  QCOMPARE(parity->KnownDifferences(), known.isEmpty() ? QStringList() : QStringList{known});
}

void MemoParityTest::typingGoesOnAfterAClickAwayAndBack() {
  // A click ends no typing run in a plain text edit: typed on where it stopped, one undo takes
  // back all of it, in both.
  ContentsMemo* memo = program->form1().Memo1();
  memo->SetText(QStringLiteral("xyz"));
  memo->SetCaret({0, 3});
  edit->setPlainText(QStringLiteral("xyz"));
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, "ab");
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->PlaceRect({0, 0}).center());
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->PlaceRect({0, 5}).center());
  QTest::keyClicks(edit, "ab");
  const QPoint end = edit->cursorRect().center();
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {},
                    edit->cursorRect(QTextCursor(edit->document())).center());
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, end);
  for (QWidget* widget : {static_cast<QWidget*>(memo), static_cast<QWidget*>(edit)}) {
    QTest::keyClicks(widget, "c");
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
  }
  QCOMPARE(edit->toPlainText(), QStringLiteral("xyz"));
  QCOMPARE(memo->Text(), QStringLiteral("xyz"));
}

void MemoParityTest::anInputMethodsTextIsAStepThatTypingJoins() {
  // Typed "a", an input method's "bc", typed "d": the first undo takes back "bcd", the second
  // "a", in both.
  ContentsMemo* memo = program->form1().Memo1();
  memo->SetText(QStringLiteral("xy"));
  memo->SetCaret({0, 2});
  edit->setPlainText(QStringLiteral("xy"));
  edit->moveCursor(QTextCursor::End);
  for (QWidget* widget : {static_cast<QWidget*>(memo), static_cast<QWidget*>(edit)}) {
    QTest::keyClicks(widget, "a");
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("bc"));
    QApplication::sendEvent(widget, &commit);
    QTest::keyClicks(widget, "d");
    QStringList undone;
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
      undone << MemoText(widget);
    }
    QCOMPARE(undone, (QStringList{QStringLiteral("xya"), QStringLiteral("xy")}));
  }
}

QTEST_MAIN(MemoParityTest)
#include "memo_parity_test.moc"
