/*
 * Keeps the runs in text order: an edit splits them where it begins or ends, and the seams it
 * leaves are joined again where the numbers go on. Erase and Restore leave given_ alone, so a
 * number is not handed out twice before the next Reset.
 */
#include "memo_origins.h"

void TextOrigins::Reset(int length, bool severalLines) {
  runs_.clear();
  if (length > 0) runs_.push_back({length, 0});
  // After 5 characters on several lines the next one typed is number 6, not 5, so JoinAt keeps it
  // apart.
  given_ = length + (severalLines ? 1 : 0);
}

std::size_t TextOrigins::SplitAt(int offset) {
  std::size_t index = 0;
  for (int start = 0; index < runs_.size(); start += runs_[index++].length) {
    if (offset == start) return index;
    if (offset < start + runs_[index].length) {
      const int before = offset - start;
      // Splitting {10, 40} after 4 characters leaves {4, 40} and {6, 44}.
      const Run after{runs_[index].length - before, runs_[index].first + before};
      runs_[index].length = before;
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(index) + 1, after);
      return index + 1;
    }
  }
  return index;
}

std::int64_t TextOrigins::Insert(int offset, int length) {
  const std::int64_t first = given_;
  given_ += length;
  Restore(offset, {{length, first}});
  return first;
}

void TextOrigins::Restore(int offset, const Runs& runs) {
  if (runs.empty() || runs.front().length == 0) return;
  const std::size_t index = SplitAt(offset);
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(index), runs.begin(), runs.end());
  // The far seam goes first: a join at `index` removes a run and would shift the far one's index.
  JoinAt(index + runs.size());
  JoinAt(index);
}

void TextOrigins::JoinAt(std::size_t index) {
  if (index == 0 || index >= runs_.size()) return;
  Run& before = runs_[index - 1];
  if (before.first + before.length != runs_[index].first) return;
  before.length += runs_[index].length;
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(index));
}

TextOrigins::Runs TextOrigins::Erase(int offset, int length) {
  const std::size_t from = SplitAt(offset);
  // Split after `from`, since a split at the later offset leaves the earlier index good.
  const std::size_t to = SplitAt(offset + length);
  Runs erased(runs_.begin() + static_cast<std::ptrdiff_t>(from),
              runs_.begin() + static_cast<std::ptrdiff_t>(to));
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(from),
              runs_.begin() + static_cast<std::ptrdiff_t>(to));
  JoinAt(from);
  return erased;
}
