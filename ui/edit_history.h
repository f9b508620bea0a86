#pragma once

#include <string>
#include <vector>

#include "contents_lines.h"

// The user's edits of the memo, to undo and redo them. Each step is one replacement: at `at`,
// `removed` gave way to `inserted`; undoing it puts `removed` back. Characters typed one after
// the other make one step, as in a text edit.
class EditHistory {
 public:
  // What caused an edit: consecutive typing merges, anything else stands alone.
  enum class Kind { Typing, Other };

  struct Step {
    linkload::TextPlace at;
    std::string removed;
    std::string inserted;
    Kind kind = Kind::Other;
    // Undone and redone together with the step before it: a moved text is taken out in one step
    // and put in at its new place in the next.
    bool joined = false;
  };

  void Record(Step step);
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Whether the next step to redo belongs with the one just redone.
  bool RedoJoined() const { return !undone_.empty() && undone_.back().joined; }
  // The step to undo or redo, moved to the other stack; the caller applies it.
  Step TakeUndo();
  Step TakeRedo();
  // Ends the current typing run, so the next typed character starts a step of its own.
  void Seal() { sealed_ = true; }
  void Clear();

 private:
  std::vector<Step> done_;
  std::vector<Step> undone_;
  bool sealed_ = true;
};

// The place right after `text` when it is inserted at `at`.
linkload::TextPlace EndOfInserted(linkload::TextPlace at, const std::string& text);
