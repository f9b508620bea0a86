#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <string>
#include <utility>

#include "contents_lines.h"
#include "edit_history.h"

class QKeyEvent;

// What the memo's control asks of whoever shows it, to move up and down a line or a page at the
// same place across: where a place stands sideways (to the fraction of a pixel, as a plain text
// edit keeps it across such moves), the column nearest to a point of a line, and how many lines a
// page holds.
class MemoGeometry {
 public:
  virtual qreal MoveXOf(linkload::TextPlace place) const = 0;
  virtual int ColumnAtX(int line, qreal x) const = 0;
  virtual int PageLines() const = 0;

 protected:
  ~MemoGeometry() = default;
};

// The contents memo without its window, as a line control is to a line edit: the caret, the
// anchor and the selection between them, the history of edits, what each key does, the word
// rule, and every edit of the contents lines. It shows nothing; the memo widget shows the lines,
// follows the caret and tells screen readers, from the signals below.
class MemoControl : public QObject, private EditTarget {
  Q_OBJECT

 public:
  MemoControl(linkload::ContentsLines& lines, const MemoGeometry& geometry,
              QObject* parent = nullptr);

  const linkload::ContentsLines& Lines() const { return lines_; }
  // The whole text, lines joined by "\n".
  QString Text() const;
  // Replaces the whole text as the program does, under the Latin-1 rule; Resync() follows.
  void SetText(const QString& text);
  // Takes the lines as someone else left them (a link run, Load Files), if they changed: the
  // caret kept where it can be, and the user's edits before that no longer undoable, as their
  // places may have moved. Whether they had changed.
  bool Resync();

  linkload::TextPlace Caret() const { return caret_; }
  linkload::TextPlace Anchor() const { return anchor_; }
  // Moves the caret; with `keepAnchor` the selection stretches from the anchor to it.
  void SetCaret(linkload::TextPlace place, bool keepAnchor = false);
  bool HasSelection() const { return caret_ != anchor_; }
  // The selection's two ends, the first one first.
  std::pair<linkload::TextPlace, linkload::TextPlace> Selection() const;
  bool InSelection(linkload::TextPlace place) const;
  QString SelectedText() const;
  void SelectWordAt(linkload::TextPlace place);
  void SelectLineAt(int line);  // its line break included

  // What a key does in the memo; false for a key it leaves to the window.
  bool HandleKey(QKeyEvent* event);
  // Whether a key is the memo's even where the window has a shortcut for it (Ctrl+Z, a typed
  // character...).
  static bool OwnsShortcut(const QKeyEvent* event);

  bool CanUndo() const { return history_.canUndo(); }
  bool CanRedo() const { return history_.canRedo(); }
  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void DeleteSelection();
  void SelectAll();

  // Replaces the text between two places, as the user would, undoable.
  void Replace(linkload::TextPlace from, linkload::TextPlace to, const std::string& bytes);
  // Puts a typed, pasted or dropped text in place of the selection.
  void ReplaceSelection(const std::string& bytes, MemoEdit::Kind kind);
  // An input method's committed text, in place of `replaceLength` characters from
  // `replaceStart` columns after the caret when nothing is selected.
  void Commit(const QString& text, int replaceStart, int replaceLength);
  // The selection moved to `place`, as by a drag: one step to undo.
  void MoveSelectionTo(linkload::TextPlace place);
  void InsertFromClipboard(bool selectionClipboard);
  void CopyToSelectionClipboard();

  // Offsets into the whole text, for screen readers: each line break counts as one character.
  // The lines find them from their own counts, without building the text.
  int OffsetOf(linkload::TextPlace place) const;
  linkload::TextPlace PlaceOfOffset(int offset) const;

 signals:
  // The caret or the anchor moved.
  void caretMoved();
  // The text from `from` to `to` (`removed`) gave way to `inserted`, which ends at `end`.
  void edited(linkload::TextPlace from, linkload::TextPlace to, const std::string& removed,
              const std::string& inserted, linkload::TextPlace end);
  // A page key moves the view by `lines` as well as the caret.
  void paged(int lines);

 private:
  bool MoveByKey(QKeyEvent* event);
  bool EditByKey(QKeyEvent* event);
  linkload::TextPlace NextWord(linkload::TextPlace place) const;
  linkload::TextPlace PreviousWord(linkload::TextPlace place) const;
  // The place `lines` lines away at the same place across, no further than the first or last line.
  linkload::TextPlace LineAway(int lines) const;
  linkload::TextPlace EndOf(int line) const;
  linkload::TextPlace CharacterAfter(linkload::TextPlace place) const;
  linkload::TextPlace CharacterBefore(linkload::TextPlace place) const;
  // Deletes the selection or, when there is none, from the caret to `to`.
  void EraseTo(linkload::TextPlace to);
  // Makes an edit and records it as an undo step.
  void Edit(MemoEdit edit);
  // Applies one replacement to the lines; the history is the caller's.
  linkload::TextPlace Apply(linkload::TextPlace from, const std::string& removed,
                            const std::string& inserted);
  // EditTarget, for the undo stack's steps.
  void ApplyEdit(MemoEdit& edit, bool undo) override;
  // With `vertical` the caret keeps the place across it had before a move up or down.
  void CaretChanged(bool vertical = false);

  linkload::ContentsLines& lines_;
  const MemoGeometry& geometry_;
  std::uint64_t shownRevision_;
  linkload::TextPlace caret_, anchor_;
  QUndoStack history_;
  TextOrigins origins_;
  qreal preferredX_ = -1;  // kept across Up, Down, PgUp and PgDn
};
