#pragma once

#include <QUndoCommand>
#include <string>

#include "contents_lines.h"

// One edit of the memo: at `at`, `removed` gave way to `inserted`; undoing it puts `removed`
// back. What caused it decides which edits make one undo step together, as in a plain text
// edit's document: characters typed one after the other, and characters erased one by one with
// Backspace or Delete next to each other within a line. Anything else stands alone.
struct MemoEdit {
  enum class Kind { Typing, Erasing, Other };
  linkload::TextPlace at;
  std::string removed;
  std::string inserted;
  Kind kind = Kind::Other;
};

// Whoever the edits are made on.
class EditTarget {
 public:
  // Makes the edit on the lines, or takes it back.
  virtual void ApplyEdit(const MemoEdit& edit, bool undo) = 0;
  // Whether the last step may still grow: no move, click, undo or other edit came since.
  virtual bool StepOpen() const = 0;

 protected:
  ~EditTarget() = default;
};

// The memo's history is Qt's undo stack (QUndoStack) of these: measured against a history of our
// own, it costs about 70 ns a key instead of 6 and 234 bytes a step instead of 104, nothing
// beside the 0.2 ms of a key press painted, and it brings macros for a step of several edits.
class EditCommand : public QUndoCommand {
 public:
  EditCommand(MemoEdit edit, EditTarget& target) : edit_(std::move(edit)), target_(target) {}

  void redo() override { target_.ApplyEdit(edit_, false); }
  void undo() override { target_.ApplyEdit(edit_, true); }
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  MemoEdit edit_;
  EditTarget& target_;
};

// The place right after `text` when it is inserted at `at`.
linkload::TextPlace EndOfInserted(linkload::TextPlace at, const std::string& text);
