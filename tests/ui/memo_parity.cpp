/*
 * Plays a list of steps into the memo and a plain text edit and finds the first step after which
 * their states differ. Run resets both sides, then for each step calls Apply and compares
 * MemoState with EditState, two strings of one format. Apply presses the key on the memo first and
 * the edit second, and brings the edit into line where a known difference is met. Both widgets
 * share the system clipboard, so Apply rewrites it between the two presses of a paste. Shrink
 * calls Run again and again on shorter lists, relying on Reset to make each run start alike.
 */
#include "memo_parity.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "contents_memo.h"
#include "latin1.h"

namespace {

// Takes one combination only, the first of the parsed sequence. With Ctrl held the text stays
// empty, except for Return and Enter, which carry "\r" under any modifiers.
ParityStep Key(const QString& combination) {
  const QKeyCombination key = QKeySequence::fromString(combination, QKeySequence::PortableText)[0];
  const char ascii = QTest::keyToAscii(key.key());
  ParityStep step{combination, key.key(), key.keyboardModifiers()};
  // A key with a character types it, with or without Shift, as a keyboard sends it.
  if (ascii && !(key.keyboardModifiers() & ~Qt::ShiftModifier))
    step.text = QChar::fromLatin1(ascii);
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) step.text = QStringLiteral("\r");
  return step;
}

ParityStep Typed(const QString& character) {
  const char ascii = character.size() == 1 ? character[0].toLatin1() : 0;
  // Only printable ASCII gets a key of its own. Other characters, and those of two UTF-16 units,
  // go out as an unknown key whose text alone says what is typed.
  const Qt::Key key = ascii >= ' ' && ascii < 127 ? QTest::asciiToKey(ascii) : Qt::Key_unknown;
  return {QStringLiteral("type ") + character, key, {}, character};
}

// The name has its breaks and tabs escaped so that Steps can read it back, while the step's text
// keeps the real characters. A text holding ", " would not survive that trip, since scripts are
// split there.
ParityStep Clipboard(const QString& text) {
  QString shown = text;
  shown.replace(u'\n', QStringLiteral("\\n"))
      .replace(u'\t', QStringLiteral("\\t"))
      .replace(u'\r', QStringLiteral("\\r"));
  return {QStringLiteral("clipboard ") + shown, Qt::Key_unknown, {}, text, true};
}

bool IsPaste(const ParityStep& step) {
  const QKeyCombination key(step.modifiers, step.key);
  // Only the platform's first binding for Paste is compared here, so the two usual combinations
  // are also tested by hand.
  return QKeySequence(key).matches(QKeySequence(QKeySequence::Paste)) == QKeySequence::ExactMatch ||
         (step.key == Qt::Key_Insert && step.modifiers == Qt::ShiftModifier) ||
         (step.key == Qt::Key_V && step.modifiers == Qt::ControlModifier);
}

// What a plain text edit is given for a step under the memo's rules: a character outside Latin-1
// arrives as "?", as the memo takes it, and Shift+Return breaks the line as Return does.
ParityStep ForPlainTextEdit(ParityStep step) {
  // With Shift held, a plain text edit would put a line separator inside the paragraph instead of
  // starting a new one.
  if (step.key == Qt::Key_Return && step.modifiers == Qt::ShiftModifier) step.modifiers = {};
  if (!step.clipboard && !step.text.isEmpty())
    step.text = latin1::ToQt(latin1::FromTyped(step.text));
  return step;
}

// Asks through a key event, which checks all of the platform's bindings for the standard key. A
// clipboard step is no key press and matches nothing.
bool Matches(const ParityStep& step, QKeySequence::StandardKey standard) {
  const QKeyEvent event(QEvent::KeyPress, step.key, step.modifiers, step.text);
  return !step.clipboard && event.matches(standard);
}

bool IsRedo(const ParityStep& step) {
  return Matches(step, QKeySequence::Redo) ||
         (step.key == Qt::Key_Z && step.modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
}

void Press(QWidget* widget, const ParityStep& step) {
  QTest::sendKeyEvent(QTest::Press, widget, step.key, step.text, step.modifiers);
}

// Both sides are written by this one function, so comparing the two strings compares text, caret,
// anchor, undo and redo at once.
QString State(const QString& text, int caret, int anchor, bool undo, bool redo) {
  QString shown = text;
  shown.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
  return QStringLiteral("\"%1\" caret %2 anchor %3 undo %4 redo %5")
      .arg(shown)
      .arg(caret)
      .arg(anchor)
      .arg(undo)
      .arg(redo);
}

}  // namespace

// Built once, on first use. The random test picks steps by index, so adding, removing or moving an
// entry changes the runs that a given seed produces.
const QList<ParityStep>& MemoParity::Alphabet() {
  static const QList<ParityStep> alphabet = [] {
    QList<ParityStep> steps;
    for (const char* key : {"Left",
                            "Right",
                            "Up",
                            "Down",
                            "Shift+Left",
                            "Shift+Right",
                            "Shift+Up",
                            "Shift+Down",
                            "Ctrl+Left",
                            "Ctrl+Right",
                            "Ctrl+Shift+Left",
                            "Ctrl+Shift+Right",
                            "Home",
                            "End",
                            "Shift+Home",
                            "Shift+End",
                            "Ctrl+Home",
                            "Ctrl+End",
                            "Ctrl+Shift+Home",
                            "Ctrl+Shift+End",
                            "PgUp",
                            "PgDown",
                            "Shift+PgUp",
                            "Shift+PgDown",
                            "Backspace",
                            "Shift+Backspace",
                            "Delete",
                            "Ctrl+Backspace",
                            "Ctrl+Delete",
                            "Ctrl+K",
                            "Return",
                            "Shift+Return",
                            "Ctrl+Z",
                            "Ctrl+Y",
                            "Ctrl+Shift+Z",
                            "Ctrl+C",
                            "Ctrl+Insert",
                            "Ctrl+V",
                            "Shift+Insert",
                            "Ctrl+X",
                            "Shift+Delete",
                            "Ctrl+A",
                            "Escape"}) {
      steps << Key(QString::fromLatin1(key));
    }
    for (const char* typed : {"a", "b", " ", ".", "-", "_", "1", "\xc3\x97", "\xc3\xa9", "\xc2\xa0",
                              "\xe2\x82\xac", "\xf0\x9f\x98\x80"}) {
      steps << Typed(QString::fromUtf8(typed));
    }
    for (const char* text :
         {"x", "p q", "a\nb", "\tt\n", "c\r\nd", "\xe2\x82\xac\xc3\xa9", "\n", "w\n\nz"}) {
      steps << Clipboard(QString::fromUtf8(text));
    }
    return steps;
  }();
  return alphabet;
}

QList<ParityStep> MemoParity::Steps(const QString& script) {
  QList<ParityStep> steps;
  for (QString part : script.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
    // Undoes the escapes that Clipboard writes into a name. It comes after the split, so the
    // script "clipboard a\nb, Ctrl+V" gives a two-line clipboard text and then a paste.
    part.replace(QStringLiteral("\\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\\t"), QStringLiteral("\t"))
        .replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    if (part.startsWith(QStringLiteral("type "))) {
      steps << Typed(part.mid(5));
    } else if (part.startsWith(QStringLiteral("clipboard "))) {
      steps << Clipboard(part.mid(10));
    } else {
      steps << Key(part);
    }
  }
  return steps;
}

QString MemoParity::Script(const QList<ParityStep>& steps) {
  QStringList names;
  for (const ParityStep& step : steps) names << step.name;
  return names.join(QStringLiteral(", "));
}

// setPlainText also clears the edit's undo history, so a run starts with nothing to undo there.
// The caret offset is used on both sides, so it must lie within the text. The counts of known
// differences are deliberately not reset, as they add up over runs.
void MemoParity::Reset(const ParityStart& start) {
  memo_->SetText(start.text);
  memo_->SetCaret(memo_->PlaceOfOffset(start.caret));
  edit_->setPlainText(latin1::ToQt(latin1::FromTyped(start.text)));
  QTextCursor cursor(edit_->document());
  cursor.setPosition(start.caret);
  edit_->setTextCursor(cursor);
  clipboard_ = QStringLiteral("x");
  QGuiApplication::clipboard()->setText(clipboard_);
  known_.clear();
  apart_ = false;
}

// The list names each difference once, in the order first met, while the count grows at every
// meeting, including those in the reruns that Shrink makes.
void MemoParity::Known(const QString& difference) {
  if (!known_.contains(difference)) known_ << difference;
  ++knownCounts_[difference];
}

// Undoes one step at a time and looks at the text: unchanged means an empty step, which stays
// undone; changed means a real one, which is redone at once. It ends with a real step next to
// undo, or none. The empty steps passed over now wait on the redo side, where Apply deals with
// them.
void MemoParity::SkipEmptySteps() {
  QTextDocument* document = edit_->document();
  while (document->isUndoAvailable()) {
    const QString text = document->toRawText();
    // Where the caret is, as numbers: a cursor kept would follow the undo and redo.
    const int position = edit_->textCursor().position(), anchor = edit_->textCursor().anchor();
    auto putBackCaret = [&] {
      QTextCursor cursor(document);
      // The anchor is placed first and the caret drawn away from it, so a backward selection stays
      // backward.
      cursor.setPosition(anchor);
      cursor.setPosition(position, QTextCursor::KeepAnchor);
      edit_->setTextCursor(cursor);
    };
    edit_->undo();
    // An empty step leaves the text as it was (a selection replaced by the same text would too,
    // but such a run is no longer compared).
    if (document->toRawText() != text) {
      // A real step: put back as it was.
      edit_->redo();
      putBackCaret();
      return;
    }
    putBackCaret();
    Known(kEmptyStep);
  }
}

void MemoParity::Apply(const ParityStep& step) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (step.clipboard) {
    clipboard_ = step.text;
    return;
  }
  const bool paste = IsPaste(step);
  // What the step puts in place of the selection, under the memo's rules.
  QString inserted;
  if (paste) {
    inserted = clipboard_;
  } else if (step.key == Qt::Key_Return || step.key == Qt::Key_Enter) {
    inserted = QStringLiteral("\n");
  } else if (!(step.modifiers & Qt::ControlModifier)) {
    inserted = step.text;
  }
  // Checked before the key is sent, while the selection still exists. With "a" selected and "a"
  // typed, the step is still given to both sides, but Run then stops without comparing.
  if (memo_->HasSelection() && !inserted.isEmpty() &&
      latin1::ToQt(latin1::FromTyped(inserted)) == memo_->SelectedText()) {
    Known(kSameText);
    apart_ = true;
  }
  // The previous paste left the Latin-1 form on the clipboard, so for a second paste in a row the
  // user's own text must go back before the memo reads it.
  if (paste && clipboard->text() != clipboard_) clipboard->setText(clipboard_);
  Press(memo_, step);
  if (paste) {
    // The plain text edit is given what the Latin-1 rule lets through.
    clipboard->setText(latin1::ToQt(latin1::FromTyped(clipboard_)));
  } else {
    // The memo may just have copied or cut. Its result is read now, before the edit gets the same
    // key and writes to the same clipboard.
    clipboard_ = clipboard->text();
  }
  QTextDocument* document = edit_->document();
  // Taken before the edit gets its key, to tell afterwards whether an undo or redo changed the
  // text.
  const QString textBefore = document->toRawText();
  const bool couldRedo = document->isRedoAvailable();
  ParityStep given = ForPlainTextEdit(step);
  if (step.key == Qt::Key_Y && step.modifiers == Qt::ControlModifier &&
      !QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) {
    // The memo's Ctrl+Y redoes on every platform; a plain text edit's only where the platform
    // says so (offscreen, not xcb), so elsewhere it is given the platform's Redo.
    given.key = Qt::Key_Z;
    given.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    Known(kRedoKey);
  }
  Press(edit_, given);
  if (IsRedo(given) && couldRedo) {
    // A redo that took an empty step back: the real one comes after it.
    while (document->toRawText() == textBefore && document->isRedoAvailable()) {
      Known(kEmptyStep);
      edit_->redo();
    }
  }
  if (!Matches(step, QKeySequence::Undo)) return;
  // An empty step left on top would make the edit report that it can undo when the memo has
  // nothing left.
  if (document->toRawText() != textBefore) SkipEmptySteps();
  const QTextCursor cursor = edit_->textCursor();
  const linkload::TextPlace caret = memo_->Caret();
  // The start of the next line, or the end of the text on the last line. In "ab cd\nef gh" this is
  // 6 for a memo caret at 0, and 11 for one at 6.
  const int lineAfter =
      caret.line + 1 < memo_->Lines().Count()
          ? memo_->OffsetOf({caret.line + 1, 0})
          : memo_->OffsetOf({caret.line, int(memo_->Lines().Line(caret.line).size())});
  // On an empty last line both offsets are equal and there is nothing to move. Section 2 is what
  // follows the text's closing quote: caret, anchor, undo and redo.
  if (!memo_->HasSelection() && caret.column == 0 && !cursor.hasSelection() &&
      cursor.position() == lineAfter && cursor.position() != memo_->OffsetOf(caret) &&
      EditState().section(u'"', 2) != MemoState().section(u'"', 2)) {
    QTextCursor moved(edit_->document());
    moved.setPosition(memo_->OffsetOf(caret));
    edit_->setTextCursor(moved);
    Known(kPasteUndone);
  }
}

QString MemoParity::MemoState() const {
  return State(memo_->Text(), memo_->OffsetOf(memo_->Caret()), memo_->OffsetOf(memo_->Anchor()),
               memo_->CanUndo(), memo_->CanRedo());
}

QString MemoParity::EditState() const {
  // The raw text keeps no-break spaces, which toPlainText would turn into ordinary ones. Its
  // paragraph and line separators become "\n" to compare with the memo's text.
  QString text = edit_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  const QTextCursor cursor = edit_->textCursor();
  return State(text, cursor.position(), cursor.anchor(), edit_->document()->isUndoAvailable(),
               edit_->document()->isRedoAvailable());
}

// An empty result means that no difference was reported: the sides agreed, the run was cut short
// by a known difference, or keepGoing was set, which plays all the steps whatever differs.
std::optional<MemoParity::Difference> MemoParity::Run(const ParityStart& start,
                                                      const QList<ParityStep>& steps,
                                                      bool keepGoing) {
  Reset(start);
  for (int i = 0; i < steps.size(); ++i) {
    Apply(steps[i]);
    if (apart_) return std::nullopt;
    const QString memo = MemoState(), edit = EditState();
    if (memo != edit && !keepGoing) {
      return Difference{i, QStringLiteral("after %1:\n  memo            %2\n  plain text edit %3")
                               .arg(steps[i].name, memo, edit)};
    }
  }
  return std::nullopt;
}

// Steps after the first difference are dropped, then passes of single removals repeat until one
// removes nothing. One pass is not enough, as a step may become removable only once a later one is
// gone. A shorter list is kept if it differs at all, even in another way.
QList<ParityStep> MemoParity::Shrink(const ParityStart& start, QList<ParityStep> steps) {
  if (auto first = Run(start, steps)) steps.resize(first->step + 1);
  for (bool shrunk = true; shrunk;) {
    shrunk = false;
    for (int i = 0; i < steps.size(); ++i) {
      QList<ParityStep> fewer = steps;
      fewer.removeAt(i);
      if (Run(start, fewer)) {
        steps = fewer;
        shrunk = true;
        // The following step has moved into this index, so it must be tried next.
        --i;
      }
    }
  }
  return steps;
}
