/*
 * Keeps done and undone steps on two stacks, moving a step across as it is undone or redone; a new
 * edit empties the redo stack.
 */
#include "edit_history.h"

#include <utility>

void EditHistory::Record(Step step) {
  undone_.clear();
  if (!sealed_ && step.kind == Kind::Typing && step.removed.empty() && !done_.empty()) {
    Step& last = done_.back();
    // Typing merges only where the last insertion ended.
    if (last.kind == Kind::Typing && EndOfInserted(last.at, last.inserted) == step.at) {
      last.inserted += step.inserted;
      return;
    }
  }
  done_.push_back(std::move(step));
  sealed_ = done_.back().kind != Kind::Typing;
}

EditHistory::Step EditHistory::TakeUndo() {
  // Needs a non-empty stack, so CanUndo() comes first.
  Step step = std::move(done_.back());
  done_.pop_back();
  undone_.push_back(step);
  sealed_ = true;
  return step;
}

EditHistory::Step EditHistory::TakeRedo() {
  Step step = std::move(undone_.back());
  undone_.pop_back();
  done_.push_back(step);
  sealed_ = true;
  return step;
}

void EditHistory::Clear() {
  done_.clear();
  undone_.clear();
  sealed_ = true;
}

linkload::TextPlace EndOfInserted(linkload::TextPlace at, const std::string& text) {
  const std::size_t lastBreak = text.rfind('\n');
  if (lastBreak == std::string::npos) return {at.line, at.column + static_cast<int>(text.size())};
  int breaks = 0;
  for (char c : text) breaks += c == '\n';
  return {at.line + breaks, static_cast<int>(text.size() - lastBreak - 1)};
}
