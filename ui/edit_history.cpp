#include "edit_history.h"

int EditCommand::id() const {
  // Qt tries to merge a step only into one of the same id; -1 never merges.
  return edit_.kind == MemoEdit::Kind::Other ? -1 : static_cast<int>(edit_.kind);
}

bool EditCommand::mergeWith(const QUndoCommand* other) {
  const MemoEdit& next = static_cast<const EditCommand*>(other)->edit_;
  if (!target_.StepOpen()) return false;
  if (edit_.kind == MemoEdit::Kind::Typing) {
    // Typed on at the end of what was typed; typing over a selection starts a step of its own.
    if (!edit_.removed.empty() || !next.removed.empty()) return false;
    if (EndOfInserted(edit_.at, edit_.inserted) != next.at) return false;
    edit_.inserted += next.inserted;
    return true;
  }
  if (next.at == edit_.at) {  // Delete: the next character after the same place
    edit_.removed += next.removed;
    return true;
  }
  if (EndOfInserted(next.at, next.removed) == edit_.at) {  // Backspace: the character before
    edit_.at = next.at;
    edit_.removed.insert(0, next.removed);
    return true;
  }
  return false;
}

linkload::TextPlace EndOfInserted(linkload::TextPlace at, const std::string& text) {
  const std::size_t lastBreak = text.rfind('\n');
  if (lastBreak == std::string::npos) return {at.line, at.column + static_cast<int>(text.size())};
  int breaks = 0;
  for (char c : text) breaks += c == '\n';
  return {at.line + breaks, static_cast<int>(text.size() - lastBreak - 1)};
}
