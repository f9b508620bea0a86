#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <string>

#include "contents_lines.h"
#include "memo_origins.h"

// One edit of the memo: at `at`, `removed` gave way to `inserted`; undoing it puts `removed`
// back. Which edits make one undo step together is a plain text edit's document's rule: a
// character typed with nothing selected joins the step before it if that step's last text went
// in just before it, both where it stands and in the order the document was given text (so a
// typing run goes on after moves, and after a pasted or typed-over text, as long as nothing went
// in elsewhere); a character erased with Backspace or Delete, nothing selected, joins a step of
// such erasures next to it when the two characters came in one after the other. Anything else
// (a break typed or erased, a selection replaced, a paste, a word erased) starts a step, and
// nothing joins a step that a move, click or undo left behind only by those rules.
struct MemoEdit {
  // Typing and Erasing: one character with nothing selected; Other: anything else.
  enum class Kind { Typing, Erasing, Other };
  linkload::TextPlace at;
  std::string removed;
  std::string inserted;
  Kind kind = Kind::Other;
  // Where the text came in (TextOrigins), set when the edit is first made: the inserted text's
  // first character, and the removed text's runs, for an undo or redo to put back.
  std::int64_t insertedFrom = -1;
  TextOrigins::Runs removedFrom;
};

// Whoever the edits are made on.
class EditTarget {
 public:
  // Makes the edit on the lines, or takes it back; the first time, notes where its text came in.
  virtual void ApplyEdit(MemoEdit& edit, bool undo) = 0;

 protected:
  ~EditTarget() = default;
};

// The memo's history is Qt's undo stack (QUndoStack) of these: measured against a history of our
// own, it costs about 70 ns a key instead of 6 and 234 bytes a step instead of 104, nothing
// beside the 0.2 ms of a key press painted, and it brings macros for a step of several edits.
// A new edit after an undo deletes the steps it undid, so only what can still be undone or
// redone is kept.
class EditCommand : public QUndoCommand {
 public:
  EditCommand(MemoEdit edit, EditTarget& target) : edit_(std::move(edit)), target_(target) {}

  void redo() override { target_.ApplyEdit(edit_, false); }
  void undo() override { target_.ApplyEdit(edit_, true); }
  // One id for all: whether two steps join is mergeWith()'s to say.
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  bool TypedOn(const MemoEdit& next);
  bool ErasedOn(const MemoEdit& next);

  MemoEdit edit_;
  EditTarget& target_;
};

// The place right after `text` when it is inserted at `at`.
linkload::TextPlace EndOfInserted(linkload::TextPlace at, const std::string& text);
