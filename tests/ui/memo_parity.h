#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class ContentsMemo;
class QPlainTextEdit;

// One step of a differential run: a key press as QTest sends it, or a new text on the clipboard.
struct ParityStep {
  QString name;  // as written in a failure: "Ctrl+Z", "type ×", "clipboard a\tb"
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
  QString text;  // the key's text, or the clipboard's new text
  bool clipboard = false;
};

// The start of a run: a text and the caret's offset in it.
struct ParityStart {
  QString text;
  int caret = 0;
};

// The contents memo beside a plain text edit with its font, text and size, given the same steps
// and compared after each one: text, caret, anchor, and whether each can undo and redo.
class MemoParity {
 public:
  MemoParity(ContentsMemo* memo, QPlainTextEdit* edit) : memo_(memo), edit_(edit) {}

  // Every key of the memo's table of keys, characters inside and outside Latin-1, and clipboard
  // texts with line breaks and tabs.
  static const QList<ParityStep>& Alphabet();
  // A script of steps: key combinations as Qt writes them, "type X" for a character, "clipboard
  // X" for a clipboard text ("\n" and "\t" in it written so), separated by ", ".
  static QList<ParityStep> Steps(const QString& script);
  static QString Script(const QList<ParityStep>& steps);

  // Runs the steps on both from `start`; where they first differ, the step's index and what
  // differs, both sides shown.
  struct Difference {
    int step;
    QString what;
  };
  std::optional<Difference> Run(const ParityStart& start, const QList<ParityStep>& steps,
                                bool keepGoing = false);
  // The fewest steps that still differ, each removed in turn while the run still differs.
  QList<ParityStep> Shrink(const ParityStart& start, QList<ParityStep> steps);

  // The state of each after the last step: text, caret, anchor, undo and redo.
  QString MemoState() const;
  QString EditState() const;

  // The plain text edit's faults that the memo does not copy, met on the last run, and how often
  // on every run so far. Where it meets one, the plain text edit is brought to what the memo
  // does, so the rest of the run is compared still:
  //   "undo of a paste at a line's start" - the plain text edit's caret goes to the next line's
  //     start (or the text's end) instead of staying where the pasted text was;
  //   "empty step of a break typed on an empty line" - a break typed on an empty line leaves an
  //     undo step below it that changes nothing, so Undo seems to do nothing once.
  static inline const QString kPasteUndone = QStringLiteral("undo of a paste at a line's start");
  //   "Ctrl+Y redoes" - the memo's own key on every platform; the plain text edit's on offscreen
  //     only (on xcb its Redo is Ctrl+Shift+Z alone), there given Ctrl+Shift+Z for it.
  static inline const QString kRedoKey = QStringLiteral("Ctrl+Y redoes");
  //   "a selection replaced by the same text" - the plain text edit joins the next edit into
  //     that step (its undo takes back both), where it keeps them apart after any other
  //     replacement; the rest of such a run is not compared.
  static inline const QString kSameText = QStringLiteral("a selection replaced by the same text");
  static inline const QString kEmptyStep =
      QStringLiteral("empty step of a break typed on an empty line");
  const QStringList& KnownDifferences() const { return known_; }
  const QMap<QString, int>& KnownDifferenceCounts() const { return knownCounts_; }

 private:
  void Reset(const ParityStart& start);
  void Apply(const ParityStep& step);
  // Undoes the plain text edit's steps that change nothing, down to one that changes the text.
  void SkipEmptySteps();
  void Known(const QString& difference);

  ContentsMemo* memo_;
  QPlainTextEdit* edit_;
  QString clipboard_;  // the clipboard as the user set it, before the Latin-1 rule
  QStringList known_;
  bool apart_ = false;  // the two have met a known difference that the rest of the run keeps
  QMap<QString, int> knownCounts_;
};
