// The contents memo's control alone, without a window: the memo's own table of keys gives the
// same texts, carets and selections as in the main window.
#include "memo_control.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "memo_key_table.h"
#include "memo_layout.h"
#include "memo_words.h"

namespace {

// The layout of the lines in the application's font, and the page of the main window's memo.
class LaidOutLines : public MemoGeometry {
 public:
  explicit LaidOutLines(const linkload::ContentsLines& lines) : layout_(lines) {
    layout_.SetFont(QApplication::font());
  }
  qreal MoveXOf(linkload::TextPlace place) const override { return layout_.MoveXOf(place); }
  int ColumnAtX(int line, qreal x) const override { return layout_.ColumnAtX(line, x); }
  // The lines the main window's memo shows at once.
  int PageLines() const override { return 26; }

 private:
  MemoLayout layout_;
};

}  // namespace

class MemoControlTest : public QObject {
  Q_OBJECT

 private slots:
  void keysEditTheLines_data() { AddMemoKeyRows(); }
  void keysEditTheLines();
  void theWordRuleIsAPlainTextEdits_data();
  void theWordRuleIsAPlainTextEdits();
};

void MemoControlTest::keysEditTheLines() {
  const auto [before, caret, keys, after, caretAfter, selected, likePlainTextEdit] =
      FetchMemoKeyRow();
  if (!KeysBoundHere(keys)) QSKIP("a key this platform does not bind");
  if (QByteArray(QTest::currentDataTag()) == "Ctrl+X and Ctrl+A do nothing")
    QSKIP("the program's windows take Ctrl+X and Ctrl+A before the memo sees them");
  linkload::ContentsLines lines;
  LaidOutLines geometry(lines);
  MemoControl control(lines, geometry);
  control.SetText(before);
  control.Resync();
  control.SetCaret(PlaceOf(caret));
  QApplication::clipboard()->clear();

  for (const KeyStroke& stroke : KeyStrokes(keys)) {
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    control.HandleKey(&press);
  }

  QCOMPARE(control.Text(), after);
  QCOMPARE(Shown(control.Caret()), caretAfter);
  QCOMPARE(control.SelectedText(), selected);
  QCOMPARE(control.Lines().Size(), static_cast<std::size_t>(after.size()));
}

void MemoControlTest::theWordRuleIsAPlainTextEdits_data() {
  QTest::addColumn<QString>("line");
  QTest::newRow("a listing's groups") << "A54DCA18 2530BB1D";
  QTest::newRow("punctuation between words") << "a.b, c-d  e_f(x)";
  QTest::newRow("blanks around a word") << "  ab  ";
  QTest::newRow("a run of punctuation") << "x;;y z";
  QTest::newRow("punctuation at the end") << "ab.";
  QTest::newRow("Latin-1 letters and signs") << "\u00e9t\u00e9 \u00d7 \u00a7a\u00a0b";
  // Runs longer than the part of a line laid out at first, which is widened to reach across.
  QTest::newRow("runs of hundreds of characters")
      << QString(600, u'W') + QString(300, u' ') + QString(700, u'.') + u'x' + QString(500, u'9');
}

// Ctrl+Right, Ctrl+Left and the word a double click selects, from every place of a line, as a
// plain text edit's cursor finds them.
void MemoControlTest::theWordRuleIsAPlainTextEdits() {
  QFETCH(QString, line);
  QTextDocument document(line);
  const std::string bytes = line.toLatin1().toStdString();
  const LineWords words(bytes);
  for (int column = 0; column <= line.size(); ++column) {
    QTextCursor cursor(&document);
    cursor.setPosition(column);
    QTextCursor word = cursor, next = cursor, previous = cursor;
    word.select(QTextCursor::WordUnderCursor);
    next.movePosition(QTextCursor::NextWord);
    previous.movePosition(QTextCursor::PreviousWord);
    const QString at = QString::number(column);
    QCOMPARE(words.At(column), std::pair(word.anchor(), word.position()));
    QVERIFY2(words.Next(column) == next.position(), qPrintable(at));
    QVERIFY2(words.Previous(column) == previous.position(), qPrintable(at));
  }
}

QTEST_MAIN(MemoControlTest)
#include "memo_control_test.moc"
