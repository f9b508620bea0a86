// The contents memo with a screen reader really listening: a private session bus with the AT-SPI
// registry, Qt's bridge brought up by a reader running (tests/support/atspi_reader.py), and the
// reader's mirror of the memo kept from the memo's events alone. Whatever the user or a run does
// to the memo, the mirror must hold the memo's text, and a key's events only the key's change.

#include "screen_reader.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <bit>

#include "contents_memo.h"
#include "memo_key_table.h"
#include "window_test.h"

namespace {

// A section of `records` full text records, 99 bytes each (a listing of records * 99 / 16 lines),
// to be linked first.
QByteArray LongSection(int records) {
  QByteArray text = "HLONG  000000" + QByteArray::number(records * 99).rightJustified(6, '0');
  text += "\nDLONG  000000\nR\n";
  for (int record = 0; record < records; ++record) {
    text += "T" + QByteArray::number(record * 99).rightJustified(6, '0') + "99";
    for (int byte = 0; byte < 99; ++byte) {
      text += QByteArray::number((record + byte) % 256, 16).rightJustified(2, '0').toUpper();
    }
    text += "\n";
  }
  // A modification record ends the text records; linked first, the end names the start.
  return text + "M00000005+LONG\nE000000\n";
}

// Counts the key presses and releases that reach a widget.
class KeysArrived : public QObject {
 public:
  explicit KeysArrived(QWidget* widget) { widget->installEventFilter(this); }
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

// The key events a click of `stroke` makes: a press and a release of the key and of each
// modifier held with it.
int KeyEventsOf(const KeyStroke& stroke) {
  const Qt::KeyboardModifiers held = stroke.modifiers & (Qt::ShiftModifier | Qt::ControlModifier |
                                                         Qt::AltModifier | Qt::MetaModifier);
  return 2 * (1 + std::popcount(static_cast<unsigned>(held.toInt())));
}

}  // namespace

// The reader holds the memo's text after `step`; the test goes no further when not.
#define EXPECT_READER_HOLDS(step)           \
  do {                                      \
    ExpectReaderHolds(step);                \
    if (QTest::currentTestFailed()) return; \
  } while (false)

class ScreenReaderTest : public WindowTest {
  Q_OBJECT

 public:
  explicit ScreenReaderTest(ScreenReader& reader) : reader_(reader) {}

 private slots:
  void init();
  void editsAtTheTopOfALongListingReachTheReader();
  void theReaderKeepsTheTextThroughLoadsAndRuns();

 private:
  ContentsMemo* Memo() { return form1().Memo1(); }
  // The reader's mirror holds the memo's text, and its caret is the memo's.
  ScreenReader::View ExpectReaderHolds(const char* step);
  void Keys(const QString& script);
  void Go(int duplicates = 0);

  ScreenReader& reader_;
};

void ScreenReaderTest::init() {
  QVERIFY2(reader_.Failure().empty(), reader_.Failure().c_str());
  WindowTest::init();
  form1().show();
  form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
  // The bridge is up for the reader: Qt counts accessibility as active.
  QVERIFY(QAccessible::isActive());
  QVERIFY2(reader_.Watch(QStringLiteral("Contents")), reader_.Failure().c_str());
}

ScreenReader::View ScreenReaderTest::ExpectReaderHolds(const char* step) {
  const QString text = Memo()->Text();
  const ScreenReader::View view = reader_.WaitForText(text);
  if (view.text != text) {
    qWarning("%s: the reader holds %lld characters, the memo %lld", step, view.text.size(),
             text.size());
  }
  [&] { QCOMPARE(view.text, text); }();
  return view;
}

void ScreenReaderTest::Keys(const QString& script) {
  // With a reader listening, Qt's accessibility bridge holds each key event until the AT-SPI
  // registry has answered that no reader took it (or the bridge's 100 ms wait ran out), and only
  // then gives the memo a copy: the keys have done their part once all of them have arrived.
  KeysArrived arrived(Memo());
  int sent = 0;
  for (const KeyStroke& stroke : KeyStrokes(script)) {
    QTest::sendKeyEvent(QTest::Click, Memo(), stroke.key, stroke.text, stroke.modifiers);
    sent += KeyEventsOf(stroke);
  }
  QVERIFY2(QTest::qWaitFor([&] { return arrived.count() >= sent; }, 20000),
           qPrintable(QStringLiteral("%1 of %2 key events reached the memo: %3")
                          .arg(arrived.count())
                          .arg(sent)
                          .arg(script)));
}

void ScreenReaderTest::Go(int duplicates) {
  boxes::ResetForTests();
  for (int box = 0; box < duplicates; ++box) boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
  QTest::mouseClick(form1().BitBtn1(), Qt::LeftButton);
}

void ScreenReaderTest::editsAtTheTopOfALongListingReachTheReader() {
  const QString longFile = program->Write("long.txt", LongSection(3000));  // 18,000 lines
  program->LoadFiles({ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), longFile});
  form1().Edit1()->setText(QStringLiteral("1000"));
  Go();
  QVERIFY(Memo()->Lines().Count() > 18000);
  EXPECT_READER_HOLDS("GO!");

  Memo()->setFocus();
  QTRY_VERIFY(Memo()->hasFocus());
  Keys(QStringLiteral("Ctrl+Home"));
  // Each key at the top, one after the other: typed, a break, Backspace joining the lines again,
  // Delete, undone and redone.
  const char* const steps[] = {"\"z\"",  "Return", "Backspace", "Delete",       "Ctrl+Z",
                               "Ctrl+Z", "Ctrl+Z", "Ctrl+Z",    "Ctrl+Shift+Z", "Ctrl+Shift+Z"};
  for (const char* step : steps) {
    reader_.Reset();
    Keys(QString::fromLatin1(step));
    const ScreenReader::View view = ExpectReaderHolds(step);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(view.caret, Memo()->OffsetOf(Memo()->Caret()));
    // The events carried the change, and a removal the very text it removed.
    QVERIFY2(view.largest <= 1, step);
    QCOMPARE(view.mismatches, 0);
  }
}

void ScreenReaderTest::theReaderKeepsTheTextThroughLoadsAndRuns() {
  EXPECT_READER_HOLDS("the memo at start");
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  EXPECT_READER_HOLDS("Load Files");
  form1().Edit1()->setText(QStringLiteral("1000"));
  Go();
  EXPECT_READER_HOLDS("GO!");
  Memo()->setFocus();
  QTRY_VERIFY(Memo()->hasFocus());
  Keys(QStringLiteral("Ctrl+End, \"z\""));
  EXPECT_READER_HOLDS("a character typed");
  Go(9);                                      // every name again: each duplicate answered Cancel
  QTRY_VERIFY(Memo()->Lines().Size() > 400);  // a second listing beside the first
  EXPECT_READER_HOLDS("the second GO!");
  Keys(QStringLiteral("Ctrl+Home, \"y\", Ctrl+Z"));
  EXPECT_READER_HOLDS("an edit undone");
  // The whole text replaced by the user and given back.
  Keys(QStringLiteral("Ctrl+Home, Ctrl+Shift+End, \"q\""));
  EXPECT_READER_HOLDS("the whole text typed over");
  Keys(QStringLiteral("Ctrl+Z"));
  EXPECT_READER_HOLDS("that undone");
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  EXPECT_READER_HOLDS("Load Files again");
}

int main(int argc, char** argv) {
  // The reader runs before the application starts, so that Qt's bridge finds it.
  ScreenReader reader;
  QApplication application(argc, argv);
  ScreenReaderTest test(reader);
  return QTest::qExec(&test, argc, argv);
}

#include "screen_reader_test.moc"
