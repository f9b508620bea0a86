#include "edit_history.h"

bool EditCommand::mergeWith(const QUndoCommand* other) {
  const MemoEdit& next = static_cast<const EditCommand*>(other)->edit_;
  switch (next.kind) {
    case MemoEdit::Kind::Typing:
      return TypedOn(next);
    case MemoEdit::Kind::Erasing:
      return ErasedOn(next);
    case MemoEdit::Kind::Other:
      return false;
  }
  return false;
}

bool EditCommand::TypedOn(const MemoEdit& next) {
  if (!next.removed.empty()) return false;  // typed over a selection: a step of its own
  // This step's last text went in last of all, ending where the character goes in, and was no
  // line break: whatever came before it in the step (a removed selection) stays with it.
  if (edit_.inserted.empty() || edit_.inserted.back() == '\n') return false;
  if (EndOfInserted(edit_.at, edit_.inserted) != next.at) return false;
  if (edit_.insertedFrom + static_cast<std::int64_t>(edit_.inserted.size()) != next.insertedFrom)
    return false;
  edit_.inserted += next.inserted;
  return true;
}

bool EditCommand::ErasedOn(const MemoEdit& next) {
  if (edit_.kind != MemoEdit::Kind::Erasing || next.removedFrom.size() != 1) return false;
  const TextOrigins::Run& erased = next.removedFrom.front();
  if (next.at == edit_.at) {
    // Delete: the character after the ones erased, which came in right after them.
    TextOrigins::Run& last = edit_.removedFrom.back();
    if (last.first + last.length != erased.first) return false;
    last.length += erased.length;
    edit_.removed += next.removed;
    return true;
  }
  if (EndOfInserted(next.at, next.removed) == edit_.at) {
    // Backspace: the character before, which came in right before them.
    TextOrigins::Run& first = edit_.removedFrom.front();
    if (erased.first + erased.length != first.first) return false;
    first.first = erased.first;
    first.length += erased.length;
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
