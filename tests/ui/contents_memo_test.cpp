#include "contents_memo.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "link_run.h"
#include "link_session.h"
#include "memo_key_table.h"
#include "memo_layout.h"
#include "program_fixture.h"

namespace {

// `text` laid out as one row in `font`, as the memo lays out a line of up to its long lines'.
std::unique_ptr<QTextLayout> LaidOutWhole(const QString& text, const QFont& font) {
  auto layout = std::make_unique<QTextLayout>(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->beginLayout();
  layout->createLine().setLineWidth(1e7);
  layout->endLayout();
  return layout;
}

// Presses the keys of a script on a widget, as the user would (memo_key_table.h).
void Press(QWidget* widget, const QString& script) {
  for (const KeyStroke& stroke : KeyStrokes(script)) {
    QTest::sendKeyEvent(QTest::Click, widget, stroke.key, stroke.text, stroke.modifiers);
  }
}

// A screen reader's view of what the memo tells it.
QStringList readerEvents;
// Qt takes a plain function as its update handler, which can't carry state of its own, so the
// notes go into a list outside it. The event's type decides which class it is cast to; other types
// are passed over. Positions count characters from the start of the whole text, line breaks
// included.
void NoteReaderEvent(QAccessibleEvent* event) {
  if (event->type() == QAccessible::TextInserted) {
    auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
    readerEvents << QStringLiteral("inserted %1 %2")
                        .arg(inserted->changePosition())
                        .arg(inserted->textInserted());
  } else if (event->type() == QAccessible::TextRemoved) {
    auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
    readerEvents << QStringLiteral("removed %1 %2")
                        .arg(removed->changePosition())
                        .arg(removed->textRemoved());
  } else if (event->type() == QAccessible::TextCaretMoved) {
    readerEvents << QStringLiteral("caret %1")
                        .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
  }
}

// What the windows do for a link run, for the core's own run of the same programs without a
// window: the same load address, every box answered Cancel.
class CoreOnlyHost : public linkload::LinkHost {
 public:
  std::string LoadAddressText() override { return loadAddress; }
  linkload::BoxAnswer ShowErrorBox(const std::string&) override {
    return linkload::BoxAnswer::Cancel;
  }
  void CloseMainWindow() override {}

  std::string loadAddress;
};

}  // namespace

class ContentsMemoTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program = std::make_unique<ProgramFixture>();
    form1().show();
    form1().activateWindow();
    // Keyboard focus belongs to the active window. Without this wait, setFocus could come too
    // early and the checks on QApplication::focusWidget would fail.
    QVERIFY(QTest::qWaitForWindowActive(&form1()));
    memo()->setFocus();
  }
  void cleanup() {
    // The program must go first: its own windows are top-level widgets too, and the check is for
    // what outlives them, such as a menu left open.
    program.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }

  void keysEditTheLines_data();
  void keysEditTheLines();
  void aPlainTextEditAgrees_data() { keysEditTheLines_data(); }
  void aPlainTextEditAgrees();
  void tabLeavesTheMemoAndTypesNothing();
  void theMouseSelectsAndTheMiddleButtonPastesTheSelection();
  void doubleClickSelectsAWord();
  void doubleClickSelectsTheWordAPlainTextEditSelects_data();
  void doubleClickSelectsTheWordAPlainTextEditSelects();
  void aThirdClickSelectsTheLineAsInAPlainTextEdit_data();
  void aThirdClickSelectsTheLineAsInAPlainTextEdit();
  void aSelectionHeldBeyondTheEdgeGoesOnScrolling_data();
  void aSelectionHeldBeyondTheEdgeGoesOnScrolling();
  void textDroppedFromElsewhereGoesWhereItFalls();
  void theSelectionDraggedMovesAndOneUndoPutsItBack_data();
  void theSelectionDraggedMovesAndOneUndoPutsItBack();
  void theSelectionDraggedElsewhereLeavesTheMemo();
  void longLinesScrollSideways();
  void aVeryLongLineIsShownAndEditedWhereTheCaretIs();
  void tabsInAVeryLongLineStandWhereTheWholeLineHasThem_data();
  void tabsInAVeryLongLineStandWhereTheWholeLineHasThem();
  void theSidewaysRangeFollowsTheWidestLine_data();
  void theSidewaysRangeFollowsTheWidestLine();
  void contextMenuOffersTheEditCommands();
  void screenReadersReadTheTextAndHearTheEdits();
  void inputMethodTextIsTyped();
  void aSecondGoAppendsToTheEditedLinesAsTheCoreDoes();

 private:
  TForm1& form1() { return program->form1(); }
  ContentsMemo* memo() { return form1().Memo1(); }
  void DragSelectionTo(QPoint drop, Qt::KeyboardModifiers keys = {});
  QPlainTextEdit* PlainTextEditBeside(const QString& text, linkload::TextPlace caret = {});
  std::unique_ptr<ProgramFixture> program;
};

// A plain text edit over the memo, with the memo's font and no wrap, holding `text` with the
// caret at `caret`, shown; the caller deletes it.
QPlainTextEdit* ContentsMemoTest::PlainTextEditBeside(const QString& text,
                                                      linkload::TextPlace caret) {
  auto* edit = new QPlainTextEdit(memo()->parentWidget());
  edit->setGeometry(memo()->geometry());
  edit->setFont(memo()->font());
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setPlainText(text);
  QTextCursor cursor(edit->document()->findBlockByNumber(caret.line));
  cursor.setPosition(cursor.position() + caret.column);
  edit->setTextCursor(cursor);
  edit->show();
  return edit;
}

void ContentsMemoTest::keysEditTheLines_data() { AddMemoKeyRows(); }

void ContentsMemoTest::keysEditTheLines() {
  const auto [before, caret, keys, after, caretAfter, selected, likePlainTextEdit] =
      FetchMemoKeyRow();
  if (!KeysBoundHere(keys)) QSKIP("a key this platform does not bind");
  memo()->SetText(before);
  memo()->SetCaret(PlaceOf(caret));
  QApplication::clipboard()->clear();

  Press(memo(), keys);

  QCOMPARE(memo()->Text(), after);
  QCOMPARE(Shown(memo()->Caret()), caretAfter);
  QCOMPARE(memo()->SelectedText(), selected);
  QCOMPARE(memo()->Lines().Size(), static_cast<std::size_t>(after.size()));
  QCOMPARE(QApplication::focusWidget(), memo());
}

void ContentsMemoTest::aPlainTextEditAgrees() {
  const auto [before, caret, keys, after, caretAfter, selected, likePlainTextEdit] =
      FetchMemoKeyRow();
  if (!KeysBoundHere(keys)) QSKIP("a key this platform does not bind");
  if (!likePlainTextEdit) QSKIP("the memo's own rule");
  // The same keys on a plain text edit beside the memo, with the memo's font.
  QPlainTextEdit* edit = PlainTextEditBeside(before, PlaceOf(caret));
  edit->setFocus();
  QApplication::clipboard()->clear();

  Press(edit, keys);

  QCOMPARE(edit->toPlainText(), after);
  const QTextCursor end = edit->textCursor();
  QCOMPARE(Shown({end.blockNumber(), end.positionInBlock()}), caretAfter);
  QCOMPARE(end.selectedText().replace(QChar::ParagraphSeparator, u'\n'), selected);
  delete edit;
}

void ContentsMemoTest::tabLeavesTheMemoAndTypesNothing() {
  memo()->SetText("ab");
  QTest::keyClick(memo(), Qt::Key_Tab);
  QCOMPARE(memo()->Text(), QStringLiteral("ab"));
  QCOMPARE(QApplication::focusWidget(), form1().Edit1());  // the memo ends the tab order
  memo()->setFocus();
  QTest::keyClick(memo(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(memo()->Text(), QStringLiteral("ab"));
  QCOMPARE(QApplication::focusWidget(), form1().ListBox9());
}

// Goes through press, move and release, then a click with Shift, then a paste with the middle
// button. The later steps build on the selection left by the earlier ones, so their order matters.
void ContentsMemoTest::theMouseSelectsAndTheMiddleButtonPastesTheSelection() {
  memo()->SetText("abcdef\nxyz");
  QWidget* viewport = memo()->viewport();
  const QPoint first = memo()->PlaceRect({0, 1}).center();
  const QPoint fourth = memo()->PlaceRect({0, 4}).center();
  // Pressing at column 1 and letting go at column 4 selects the three characters between the two
  // places, "bcd".
  QTest::mousePress(viewport, Qt::LeftButton, {}, first);
  QTest::mouseMove(viewport, fourth);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, fourth);
  QCOMPARE(memo()->SelectedText(), QStringLiteral("bcd"));
  // Shift keeps the start of the selection at 0:1 and moves just its other end, to 1:1, across the
  // line break.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier,
                    memo()->PlaceRect({1, 1}).center());
  QCOMPARE(memo()->SelectedText(), QStringLiteral("bcdef\nx"));

  // The primary selection, pasted with the middle button, exists on X11 and similar systems. The
  // checks above have already run when the rest is skipped.
  if (!QApplication::clipboard()->supportsSelection())
    QSKIP("no primary selection on this platform");
  // No copy command was given: selecting with the mouse must by itself have offered the text.
  QCOMPARE(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("bcdef\nx"));
  // Another text takes the place of the memo's own selection, one with a character outside
  // Latin-1. Pasted at 1:3, it goes in as "?!" and leaves the caret at 1:5.
  QApplication::clipboard()->setText(QString::fromUtf8("\xe2\x82\xac!"), QClipboard::Selection);
  QTest::mouseClick(viewport, Qt::MiddleButton, {}, memo()->PlaceRect({1, 3}).center());
  QCOMPARE(memo()->Text(), QStringLiteral("abcdef\nxyz?!"));
  QCOMPARE(Shown(memo()->Caret()), QStringLiteral("1:5"));
}

void ContentsMemoTest::doubleClickSelectsAWord() {
  memo()->SetText("A54DCA18 2530BB1D");
  // The second word starts at column 9, after eight characters and a space, so column 12 is well
  // inside it. Neither the space nor the first word may be selected.
  QTest::mouseDClick(memo()->viewport(), Qt::LeftButton, {}, memo()->PlaceRect({0, 12}).center());
  QCOMPARE(memo()->SelectedText(), QStringLiteral("2530BB1D"));
}

// A double click at a quarter or three quarters across a character (or, past a line's end, just
// beyond it), on the memo and on a plain text edit given the same text.
void ContentsMemoTest::doubleClickSelectsTheWordAPlainTextEditSelects_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("quarters");
  QTest::addColumn<QString>("selected");
  QTest::newRow("inside a word") << "A54DCA18 2530BB1D" << 12 << 1 << "2530BB1D";
  QTest::newRow("on the right of a word's last character")
      << "A54DCA18 2530BB1D" << 7 << 3 << "A54DCA18";
  QTest::newRow("on the left of the blank after a word")
      << "A54DCA18 2530BB1D" << 8 << 1 << "A54DCA18";
  QTest::newRow("on the right of the blank before a word")
      << "A54DCA18 2530BB1D" << 8 << 3 << "2530BB1D";
  QTest::newRow("on punctuation") << "ab, cd" << 2 << 1 << ",";
  QTest::newRow("on blanks at a line's start") << "  ab" << 0 << 1 << "";
  QTest::newRow("past the end of a line ending in a letter") << "ab cd" << 5 << 1 << "cd";
  QTest::newRow("past the end of a line ending in punctuation") << "ab." << 3 << 1 << "";
}

void ContentsMemoTest::doubleClickSelectsTheWordAPlainTextEditSelects() {
  QFETCH(QString, text);
  QFETCH(int, column);
  QFETCH(int, quarters);
  QFETCH(QString, selected);
  // The point `quarters` quarters across character `column`, from the left edges of the places
  // before and after it.
  auto across = [&](QRect before, QRect after) {
    if (column >= text.size()) after = before.translated(8, 0);
    return QPoint(before.left() + (after.left() - before.left()) * quarters / 4,
                  before.center().y());
  };
  memo()->SetText(text);
  QTest::mouseDClick(memo()->viewport(), Qt::LeftButton, {},
                     across(memo()->PlaceRect({0, column}), memo()->PlaceRect({0, column + 1})));
  QCOMPARE(memo()->SelectedText(), selected);

  QPlainTextEdit* edit = PlainTextEditBeside(text);
  QTextCursor place(edit->document());
  place.setPosition(column);
  const QRect before = edit->cursorRect(place);
  place.setPosition(std::min(column + 1, static_cast<int>(text.size())));
  QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, across(before, edit->cursorRect(place)));
  QCOMPARE(edit->textCursor().selectedText(), selected);
  delete edit;
}

void ContentsMemoTest::aThirdClickSelectsTheLineAsInAPlainTextEdit_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("selected");
  QTest::newRow("a line before another, its break included") << 0 << "A54 DCA\n";
  QTest::newRow("the last line") << 1 << "2530BB1D";
}

// Checks the memo first, then a plain text edit with the same text and clicks, so that the rule
// about the line break is shown to be Qt's own.
void ContentsMemoTest::aThirdClickSelectsTheLineAsInAPlainTextEdit() {
  QFETCH(int, line);
  QFETCH(QString, selected);
  const QString text = "A54 DCA\n2530BB1D";
  memo()->SetText(text);
  // All the clicks go to the same point, as a third click belongs to the double click before it
  // only when it falls close by.
  const QPoint point = memo()->PlaceRect({line, 1}).center();
  QTest::mouseDClick(memo()->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, point);
  QCOMPARE(memo()->SelectedText(), selected);
  QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, point);  // a fourth click is a click
  QCOMPARE(memo()->SelectedText(), QString());

  auto* edit = new QPlainTextEdit(memo()->parentWidget());
  edit->setGeometry(memo()->geometry());
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setPlainText(text);
  edit->show();
  QTextCursor there(edit->document()->findBlockByNumber(line));
  there.setPosition(there.position() + 1);
  // The point is worked out from the edit's own layout. Its margins and font may differ from the
  // memo's, so the memo's point might fall on another character.
  const QPoint editPoint = edit->cursorRect(there).center();
  QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, editPoint);
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, editPoint);
  QCOMPARE(edit->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'), selected);
  delete edit;
}

// The button held with the pointer beyond the top or bottom edge: the view goes on scrolling and
// the selection growing until the button is let go.
void ContentsMemoTest::aSelectionHeldBeyondTheEdgeGoesOnScrolling_data() {
  QTest::addColumn<bool>("down");
  QTest::newRow("below the bottom edge") << true;
  QTest::newRow("above the top edge") << false;
}

void ContentsMemoTest::aSelectionHeldBeyondTheEdgeGoesOnScrolling() {
  QFETCH(bool, down);
  QStringList lines;
  // 300 lines are far more than the view holds, so there is room to scroll on from either end.
  for (int line = 0; line < 300; ++line) lines << QString("line %1").arg(line);
  memo()->SetText(lines.join('\n'));
  QScrollBar* bar = memo()->verticalScrollBar();
  const int start = down ? 0 : 299;
  memo()->SetCaret({start, 0});
  QWidget* viewport = memo()->viewport();
  const QPoint from = memo()->PlaceRect({start, 2}).center();
  const QPoint beyond(from.x(), down ? viewport->height() + 20 : -20);
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  QTest::mouseMove(viewport, beyond);
  // Noted after the one and only mouse move. Scrolling from here on must come from the memo
  // itself, as the pointer stays where it is.
  const int afterMove = bar->value();
  // Lets events run until the view is at least four steps further on, and fails if that takes too
  // long. The first scroll, done by the move itself, doesn't count.
  QTRY_VERIFY(down ? bar->value() > afterMove + 3 : bar->value() < afterMove - 3);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, beyond);
  // Noted right after the release. If the scrolling went on, the bar or the caret's line would
  // have changed by the end of the wait.
  const int released = bar->value();
  const linkload::TextPlace caret = memo()->Caret();
  QTest::qWait(400);  // several of the scroll's steps
  QCOMPARE(bar->value(), released);
  QCOMPARE(memo()->Caret().line, caret.line);
  // The selection runs from the press to the caret, which stands in view at the edge held.
  QVERIFY(viewport->rect().contains(memo()->CaretRect().center()));
  const QString text = lines.join('\n');
  auto offset = [&lines](linkload::TextPlace place) {
    int at = place.column;
    for (int line = 0; line < place.line; ++line) at += int(lines[line].size()) + 1;
    return at;
  };
  // When the pointer is held above the top edge the caret ends up before the press, so the two
  // ends are put in order before the text between them is taken.
  const int first = std::min(offset({start, 2}), offset(caret));
  const int last = std::max(offset({start, 2}), offset(caret));
  QCOMPARE(memo()->SelectedText(), text.mid(first, last - first));
}

// Text dragged in from another program goes in where it is dropped, under the rule for typed
// text, and one undo takes it out again.
void ContentsMemoTest::textDroppedFromElsewhereGoesWhereItFalls() {
  memo()->SetText("ABC GHI");
  QMimeData data;
  data.setText(QString::fromUtf8("DEF\xe2\x82\xac "));
  QWidget* viewport = memo()->viewport();
  const QPoint at = memo()->PlaceRect({0, 4}).center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  // The events of a drag are sent by hand, in the order Qt delivers them: enter, move, drop. So
  // this test needs no drag and drop from the platform, unlike those below that drag the selection
  // itself.
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &enter);
  QVERIFY(enter.isAccepted());
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &move);
  QVERIFY(move.isAccepted());
  QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &drop);
  QVERIFY(drop.isAccepted());
  // The five characters "DEF? " go in at column 4, with the euro sign replaced, and the caret
  // follows them to 4 + 5 = 9.
  QCOMPARE(memo()->Text(), QStringLiteral("ABC DEF? GHI"));
  QCOMPARE(Shown(memo()->Caret()), QStringLiteral("0:9"));
  QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(memo()->Text(), QStringLiteral("ABC GHI"));
}

// The rows work on "ABC DEF GHI" over "JKL MNO". The drop place is counted in the text as it
// stands before the selection is taken out.
void ContentsMemoTest::theSelectionDraggedMovesAndOneUndoPutsItBack_data() {
  QTest::addColumn<QString>("from");  // the selection, from its anchor to its caret
  QTest::addColumn<QString>("to");
  QTest::addColumn<QString>("dropAt");
  QTest::addColumn<QString>("after");
  QTest::addColumn<bool>("ctrl");  // held as the button is let go: copied, not moved
  // "DEF " goes in at 1:3, between "JKL" and the space after it, which is why two spaces follow
  // DEF.
  QTest::newRow("to a later line") << "0:4"
                                   << "0:8"
                                   << "1:3"
                                   << "ABC GHI\nJKLDEF  MNO" << false;
  // The anchor lies after the caret here, so the drag must work for a selection made backwards
  // too.
  QTest::newRow("to earlier in its line") << "0:8"
                                          << "0:4"
                                          << "0:0"
                                          << "DEF ABC GHI\nJKL MNO" << false;
  // Taking out "ABC " moves the text behind it four columns to the left, so the drop at column 8
  // becomes column 4, after "DEF ". Without that correction the text would land behind "GHI".
  QTest::newRow("to later in its line") << "0:0"
                                        << "0:4"
                                        << "0:8"
                                        << "DEF ABC GHI\nJKL MNO" << false;
  QTest::newRow("lines and all, to the end") << "0:2"
                                             << "1:1"
                                             << "1:7"
                                             << "ABKL MNOC DEF GHI\nJ" << false;
  QTest::newRow("copied with Ctrl") << "0:4"
                                    << "0:8"
                                    << "1:3"
                                    << "ABC DEF GHI\nJKLDEF  MNO" << true;
}

// Drags the memo's selection with the mouse to a point of the main window and lets go there,
// through Qt's own drag on the X server.
void ContentsMemoTest::DragSelectionTo(QPoint drop, Qt::KeyboardModifiers keys) {
  QWidget* viewport = memo()->viewport();
  QWindow* window = form1().windowHandle();
  // The selection may have been made in either direction, so the earlier of its two ends is where
  // it begins on the screen.
  const linkload::TextPlace first = std::min(memo()->Anchor(), memo()->Caret());
  const QPoint press = memo()->PlaceRect(first).center() + QPoint(3, 0);  // inside the selection
  QTest::mousePress(viewport, Qt::LeftButton, {}, press);
  // Once the drag runs, the pointer goes to the drop place and lets go there.
  QTimer::singleShot(100, window, [window, drop, keys] {
    // Two moves, the first 4 pixels short, so that the place dropped on sees the pointer arrive
    // and move before the release.
    QTest::mouseMove(window, drop - QPoint(4, 0));
    QTest::mouseMove(window, drop);
    QTest::mouseRelease(window, Qt::LeftButton, keys, drop);
  });
  // Two pixels more than the distance Qt asks for before a press becomes a drag. The callers check
  // the text as soon as this returns.
  QTest::mouseMove(viewport, press + QPoint(QApplication::startDragDistance() + 2, 0));
}

void ContentsMemoTest::theSelectionDraggedMovesAndOneUndoPutsItBack() {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
    QSKIP("the offscreen platform runs no drag and drop");
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QString, dropAt);
  QFETCH(QString, after);
  QFETCH(bool, ctrl);
  const QString before = "ABC DEF GHI\nJKL MNO";
  memo()->SetText(before);
  memo()->SetCaret(PlaceOf(from));
  // The second argument keeps the anchor where the first call put it, so this selects from there
  // to the new place, in either direction.
  memo()->SetCaret(PlaceOf(to), true);
  // The place is worked out inside the memo's viewport and then mapped to the main window, which
  // is what DragSelectionTo expects.
  DragSelectionTo(memo()->viewport()->mapTo(&form1(), memo()->PlaceRect(PlaceOf(dropAt)).center()),
                  ctrl ? Qt::ControlModifier : Qt::NoModifier);
  QCOMPARE(memo()->Text(), after);
  // A move both takes text out and puts it in, yet one undo must bring back the whole text and one
  // redo must repeat the whole move.
  QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(memo()->Text(), before);
  QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(memo()->Text(), after);
}

// Dropped on another control, the text moves there and leaves the memo.
void ContentsMemoTest::theSelectionDraggedElsewhereLeavesTheMemo() {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
    QSKIP("the offscreen platform runs no drag and drop");
  memo()->SetText("ABC 1000 GHI");
  memo()->SetCaret({0, 4});
  memo()->SetCaret({0, 8}, true);
  QLineEdit* address = form1().Edit1();
  address->clear();
  DragSelectionTo(address->mapTo(&form1(), address->rect().center()));
  QCOMPARE(address->text(), QStringLiteral("1000"));
  QCOMPARE(memo()->Text(), QStringLiteral("ABC  GHI"));
}

void ContentsMemoTest::longLinesScrollSideways() {
  QScrollBar* sideways = memo()->horizontalScrollBar();
  memo()->SetText("short");
  // A text narrower than the view leaves the bar no range at all, which is the starting point for
  // the comparison below.
  QCOMPARE(sideways->maximum(), 0);
  const QString longLine(200, u'W');
  memo()->SetText("short\n" + longLine);
  QVERIFY(sideways->maximum() > 0);
  memo()->SetCaret({1, 200});
  QVERIFY(sideways->value() > 0);  // the caret stays in view
  QVERIFY(memo()->viewport()->rect().contains(memo()->CaretRect().topLeft()));
  QCOMPARE(memo()->PlaceAt(memo()->CaretRect().center()).column, 200);  // no wrap: still line 1
  // Column 0 is out of view at this moment, so Home has to scroll the whole way back.
  QTest::keyClick(memo(), Qt::Key_Home);
  QCOMPARE(sideways->value(), 0);
}

// Whether the memo scrolls sideways after the keys, and a plain text edit given the same.
// A line far longer than a view, laid out in pieces: each place is where a click finds it, the
// places across stand where a plain text edit shows them within a pixel, and a key types
// at the caret.
void ContentsMemoTest::aVeryLongLineIsShownAndEditedWhereTheCaretIs() {
  const QString line = QStringLiteral("A54DCA18 2530BB1D ").repeated(200);
  memo()->SetText(line);
  QPlainTextEdit* edit = PlainTextEditBeside(line);
  for (const int column : {0, 1, 511, 512, 513, 2000, 3599, 3600}) {
    memo()->SetCaret({0, column});  // which scrolls it into view
    QVERIFY(memo()->viewport()->rect().contains(memo()->CaretRect().center()));
    QCOMPARE(memo()->PlaceAt(memo()->CaretRect().center()).column, column);
    QTextCursor there(edit->document());
    there.setPosition(column);
    edit->setTextCursor(there);
    const int across = memo()->CaretRect().left() + memo()->horizontalScrollBar()->value();
    const int editAcross = edit->cursorRect().left() + edit->horizontalScrollBar()->value();
    QVERIFY2(
        std::abs(across - editAcross) <= 4,
        qPrintable(
            QStringLiteral("column %1: %2 against %3").arg(column).arg(across).arg(editAcross)));
  }
  delete edit;
  memo()->SetCaret({0, 2000});
  Press(memo(), "\"X\", Shift+Right");
  QCOMPARE(memo()->Text(), line.left(2000) + u'X' + line.mid(2000));
  QCOMPARE(Shown(memo()->Caret()), QStringLiteral("0:2002"));
  QCOMPARE(memo()->SelectedText(), line.mid(2000, 1));
}

void ContentsMemoTest::tabsInAVeryLongLineStandWhereTheWholeLineHasThem_data() {
  QTest::addColumn<QString>("repeated");  // the text the line repeats
  QTest::addColumn<int>("length");
  QTest::addColumn<QList<int>>("tabs");  // the columns that hold a tab
  constexpr int piece = MemoLayout::kPiece;
  const QString listing = QStringLiteral("A54DCA18 2530BB1D ");
  QTest::newRow("a tab just before a piece's end") << listing << 2100 << QList<int>{piece - 1};
  QTest::newRow("a tab as a piece's first character") << listing << 2100 << QList<int>{piece};
  QTest::newRow("a tab just after a piece's start") << listing << 2100 << QList<int>{piece + 1};
  QTest::newRow("a tab in every piece, one far on")
      << listing << 3000 << QList<int>{3, 2 * piece + 40, 4 * piece + 300, 2990};
  QTest::newRow("tabs side by side across a boundary")
      << listing << 2500 << QList<int>{piece - 2, piece - 1, piece, piece + 1, 3 * piece};
  QTest::newRow("a tab as the first character of every piece")
      << listing << 2600 << QList<int>{0, piece, 2 * piece, 3 * piece, 4 * piece, 5 * piece};
  QTest::newRow("a tab as the line's last character") << listing << 2100 << QList<int>{2099};
  // Characters a layout shows otherwise than on their own: a soft hyphen, a form feed and a C1
  // control.
  QTest::newRow("characters that show no width of their own")
      << QStringLiteral("A54D\u00adCA18\f2530\u009cBB1D ") << 2600
      << QList<int>{piece - 1, 2 * piece, 4 * piece + 3};
  QList<int> run;
  for (int column = 1000; column < 1100; ++column) run << column;
  QTest::newRow("a run of tabs over a boundary") << listing << 2200 << run;
}

// A line longer than those laid out whole, its tabs at various places about the pieces' bounds:
// every place, click and width the memo finds is the one of the line laid out whole in its font,
// and the caret after End and a click stand where a plain text edit puts them.
void ContentsMemoTest::tabsInAVeryLongLineStandWhereTheWholeLineHasThem() {
  QFETCH(QString, repeated);
  QFETCH(int, length);
  QFETCH(QList<int>, tabs);
  QString line = repeated.repeated(length / repeated.size() + 1).left(length);
  for (const int column : tabs) line[column] = u'\t';
  QVERIFY(line.size() > static_cast<qsizetype>(MemoLayout::kLongLine));

  linkload::ContentsLines lines;
  lines.SetText(line.toLatin1().toStdString());
  MemoLayout pieces(lines);
  pieces.SetFont(memo()->font());
  const auto whole = LaidOutWhole(line, memo()->font());
  const QTextLine row = whole->lineAt(0);
  for (int column = 0; column <= length; ++column) {
    const qreal x = row.cursorToX(column);
    const QString where = QStringLiteral("column %1").arg(column);
    QVERIFY2(
        std::abs(pieces.XOfPlace({0, column}) - x) <= 1,
        qPrintable(where +
                   QStringLiteral(": %1 against %2").arg(pieces.XOfPlace({0, column})).arg(x)));
    const int found = row.xToCursor(x + 0.5, QTextLine::CursorBetweenCharacters);
    QVERIFY2(
        pieces.ColumnAtX(0, x + 0.5) == found,
        qPrintable(
            where +
            QStringLiteral(" found as %1, not %2").arg(pieces.ColumnAtX(0, x + 0.5)).arg(found)));
  }
  // Within a pixel, as each piece starts.
  QVERIFY(std::abs(pieces.Width(0) - row.naturalTextWidth()) <= 1);
  // An input method's pending text before the first tab moves the tabs after it on as it does
  // in the whole line.
  const QString pending = QStringLiteral("xy");
  pieces.SetPreedit({0, tabs.first()}, pending, 2);
  const auto withPending =
      LaidOutWhole(line.left(tabs.first()) + pending + line.mid(tabs.first()), memo()->font());
  QVERIFY(std::abs(pieces.Width(0) - withPending->lineAt(0).naturalTextWidth()) <= 1);

  // The same line in the memo and in a plain text edit, each at its end.
  memo()->SetText(line);
  QPlainTextEdit* edit = PlainTextEditBeside(line);
  Press(memo(), "End");
  Press(edit, "End");
  auto editAcross = [edit] {
    return edit->cursorRect().left() + edit->horizontalScrollBar()->value();
  };
  auto memoAcross = [this] {
    return memo()->CaretRect().left() + memo()->horizontalScrollBar()->value();
  };
  QVERIFY2(std::abs(memoAcross() - editAcross()) <= 1,
           qPrintable(QStringLiteral("%1 against %2").arg(memoAcross()).arg(editAcross())));
  // A click a pixel past where the plain text edit shows the place after the last tab (whose
  // caret's rectangle starts a pixel right of the memo's), the caret two places on and that place
  // in view.
  const int afterTab = tabs.last() + 1;
  QTextCursor there(edit->document());
  there.setPosition(afterTab);
  edit->setTextCursor(there);
  memo()->SetCaret({0, afterTab});
  Press(memo(), "Right, Right");
  const QPoint click(editAcross() - memo()->horizontalScrollBar()->value(),
                     memo()->CaretRect().center().y());
  QVERIFY(memo()->viewport()->rect().contains(click));
  QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, click);
  QCOMPARE(Shown(memo()->Caret()), QStringLiteral("0:%1").arg(afterTab));
  delete edit;
}

void ContentsMemoTest::theSidewaysRangeFollowsTheWidestLine_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("caret");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<bool>("scrolls");
  const QString wide(120, u'W');
  QTest::newRow("a wide line typed, then the whole text erased")
      << ""
      << "0:0" << '"' + wide + "\", Ctrl+Shift+Home, Delete" << false;
  QTest::newRow("the widest line erased") << "short\n" + wide << "1:120"
                                          << "Shift+Home, Delete" << false;
  QTest::newRow("the widest line erased, a wide one left") << wide + '\n' + wide.left(60) << "0:120"
                                                           << "Shift+Home, Delete" << true;
  QTest::newRow("a line break typed into the widest line") << wide << "0:4"
                                                           << "Return" << true;
}

void ContentsMemoTest::theSidewaysRangeFollowsTheWidestLine() {
  QFETCH(QString, before);
  QFETCH(QString, caret);
  QFETCH(QString, keys);
  QFETCH(bool, scrolls);
  memo()->SetText(before);
  memo()->SetCaret(PlaceOf(caret));
  Press(memo(), keys);
  QCOMPARE(memo()->horizontalScrollBar()->maximum() > 0, scrolls);

  QPlainTextEdit* edit = PlainTextEditBeside(before, PlaceOf(caret));
  Press(edit, keys);
  QCOMPARE(edit->horizontalScrollBar()->maximum() > 0, scrolls);
  delete edit;
}

void ContentsMemoTest::contextMenuOffersTheEditCommands() {
  memo()->SetText("abc");
  memo()->SetCaret({0, 3});
  // Typing instead of setting the text gives the memo a step to undo. With the selected "d" and a
  // text on the clipboard, this enables Undo, Cut, Copy, Paste and Delete; Redo stays off because
  // nothing has been undone.
  QTest::keyClicks(memo(), "d");
  QTest::keyClick(memo(), Qt::Key_Left, Qt::ShiftModifier);
  QApplication::clipboard()->setText("x");

  // The click falls at column 1, outside the selected "d". The selection has to survive it, or Cut
  // would be disabled in the list below.
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, memo()->PlaceRect({0, 1}).center(),
                               memo()->viewport()->mapToGlobal(memo()->PlaceRect({0, 1}).center()));
  QApplication::sendEvent(memo()->viewport(), &rightClick);
  // The menu must be open when sendEvent returns: a menu that ran its own loop there would keep
  // the test from reaching this line.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  QStringList captions, enabled;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      captions << "-";
      continue;
    }
    // An item's text may carry its shortcut after a tab, and whether it does depends on the
    // platform, so the caption is compared without it.
    captions << action->text().section(u'\t', 0, 0);
    if (action->isEnabled()) enabled << action->objectName();
    // These two keys do nothing in the memo, so the menu must not promise them next to Cut and
    // Select All.
    QVERIFY2(!action->text().contains("Ctrl+X") && !action->text().contains("Ctrl+A"),
             qPrintable(action->text()));
  }
  QCOMPARE(captions, (QStringList{"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Delete", "-",
                                  "Select All"}));
  QCOMPARE(enabled, (QStringList{"edit-undo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                                 "select-all"}));
  if (QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
    QCOMPARE(menu->actions().first()->text(),
             "&Undo\t" + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
  }
  // Chosen from the menu with the keyboard, as a user would: Cut.
  QTest::keyClick(menu, Qt::Key_T);
  QCOMPARE(memo()->Text(), QStringLiteral("abc"));
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("d"));
}

// Asks the memo what a screen reader would ask, then edits through the same interface, and last
// listens to the events sent while typing. Offsets run through the whole text: "one", the break
// and "two" make 7 characters, and the second line starts at 4.
void ContentsMemoTest::screenReadersReadTheTextAndHearTheEdits() {
  memo()->SetText("one\ntwo");
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(memo());
  QVERIFY(reader);
  QCOMPARE(reader->role(), QAccessible::EditableText);
  QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Contents"));
  QVERIFY(reader->state().editable && reader->state().multiLine);
  QAccessibleTextInterface* text = reader->textInterface();
  QVERIFY(text);
  QCOMPARE(text->characterCount(), 7);
  QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("one\ntwo"));
  int start = 0, end = 0;
  // Offset 5 is the "w". Its line runs from 4 to 7 and, being the last, has no break, while the
  // first line below is given with its break.
  QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("two"));
  QCOMPARE((QList<int>{start, end}), (QList<int>{4, 7}));
  QCOMPARE(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("one\n"));
  QCOMPARE(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end), QStringLiteral("one"));
  QCOMPARE(text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end),
           QStringLiteral("two"));
  QCOMPARE(text->textBeforeOffset(5, QAccessible::LineBoundary, &start, &end),
           QStringLiteral("one\n"));

  memo()->SetCaret({1, 1});
  QCOMPARE(text->cursorPosition(), 5);

  text->setSelection(0, 1, 3);
  QCOMPARE(memo()->SelectedText(), QStringLiteral("ne"));
  int selectionStart = 0, selectionEnd = 0;
  text->selection(0, &selectionStart, &selectionEnd);
  QCOMPARE((QList<int>{selectionStart, selectionEnd}), (QList<int>{1, 3}));
  auto* editable = reader->editableTextInterface();
  QVERIFY(editable);
  // Replaces "two" through the reader's interface. The euro sign must fall under the same rule as
  // typed text and become a question mark.
  editable->replaceText(4, 7, QString::fromUtf8("2\xe2\x82\xac"));
  QCOMPARE(memo()->Text(), QStringLiteral("one\n2?"));
  QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);  // a reader's edit is undone as any
  QCOMPARE(memo()->Text(), QStringLiteral("one\ntwo"));
  QVERIFY(text->characterRect(4).width() > 0);
  QCOMPARE(text->offsetAtPoint(memo()->viewport()->mapToGlobal(memo()->PlaceRect({1, 1}).center())),
           5);

  // What a reader hears of typing, where the platform has one to tell.
  // A reader is listening once the platform's accessibility bridge has found the bus.
  if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 2000)) {
    QSKIP("no screen reader bus on this platform");
  }
  QAccessible::installUpdateHandler(NoteReaderEvent);
  readerEvents.clear();
  QTest::keyClicks(memo(), "X");
  QTest::keyClick(memo(), Qt::Key_Backspace);
  // The handler is taken out before the comparison, because a failed comparison leaves the
  // function at once and would leave it installed for later tests.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::setActive(false);
  // The edit is told before the caret's move. X goes in at 5 and the caret goes to 6; Backspace
  // takes X out at 5 and the caret is back there.
  QCOMPARE(readerEvents, (QStringList{"inserted 5 X", "caret 6", "removed 5 X", "caret 5"}));
}

void ContentsMemoTest::inputMethodTextIsTyped() {
  memo()->SetText("ab");
  memo()->SetCaret({0, 1});
  // The first argument is text still being composed, which must not reach the lines. Only the
  // commit string of the second event may do so.
  QInputMethodEvent composing(QString::fromUtf8("\xc3\xa9"), {});
  QApplication::sendEvent(memo(), &composing);
  QCOMPARE(memo()->Text(), QStringLiteral("ab"));  // not yet committed
  QInputMethodEvent committed;
  committed.setCommitString(QString::fromUtf8("\xc3\xa9\xe2\x82\xac"));
  QApplication::sendEvent(memo(), &committed);
  QCOMPARE(memo()->Text(), QString::fromUtf8("a\xc3\xa9?b"));
  // The two committed characters moved the caret from 1 to 3. The input method has to be told the
  // text as the memo holds it, with the question mark and not the euro sign.
  QCOMPARE(memo()->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
  QCOMPARE(memo()->inputMethodQuery(Qt::ImSurroundingText).toString(),
           QString::fromUtf8("a\xc3\xa9?b"));
  QVERIFY(memo()->inputMethodQuery(Qt::ImCursorRectangle).toRect().height() > 0);
}

void ContentsMemoTest::aSecondGoAppendsToTheEditedLinesAsTheCoreDoes() {
  const QStringList files = {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"),
                             ExamplePath("3-main.txt")};
  program->LoadFiles(files);
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();
  // The user shortens the second line, breaks the first and types at the end of the text.
  memo()->setFocus();
  Press(memo(),
        "Ctrl+Home, Down, End, Backspace, Backspace, Ctrl+Home, Right, Right, Return, \"Z\", "
        "Ctrl+End, \"end\"");
  form1().Edit1()->setText("2000");
  boxes::ResetForTests();
  // Every name of the second run meets itself from the first; each report is answered Cancel.
  for (int name = 0; name < 9; ++name) boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
  form1().BitBtn1Click();
  QCOMPARE(boxes::History().size(), std::size_t{9});

  // The same on the core's own lines, without a window.
  linkload::LinkSession core;
  core.objectSlots = program->form2().Slots();
  CoreOnlyHost host;
  host.loadAddress = "1000";
  linkload::Run(core, host);
  linkload::ContentsLines& lines = core.contents;
  const int second = 1;
  lines.Erase({second, static_cast<int>(lines.Line(second).size()) - 2},
              {second, static_cast<int>(lines.Line(second).size())});
  lines.Insert({0, 2}, "\nZ");
  lines.Insert({lines.Count() - 1, static_cast<int>(lines.Line(lines.Count() - 1).size())}, "end");
  host.loadAddress = "2000";
  linkload::Run(core, host);

  QCOMPARE(memo()->Lines().Text(), core.contents.Text());
  QCOMPARE(memo()->Text(), latin1::ToQt(core.contents.Text()));
  QVERIFY(memo()->Text().startsWith(QStringLiteral("A5A54DCA18 2530BB1D")));
}

QTEST_MAIN(ContentsMemoTest)
#include "contents_memo_test.moc"
