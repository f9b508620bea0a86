#include "memo_edits.h"

#include <algorithm>
#include <vector>

namespace linkload {

void TakeEditedText(ContentsLines& lines, std::string_view text) {
  std::vector<std::string_view> edited;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    edited.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const int count = lines.Count();
  const int editedCount = static_cast<int>(edited.size());
  int first = 0;
  while (first < count && first < editedCount &&
         lines.Line(first) == edited[static_cast<std::size_t>(first)]) {
    ++first;
  }
  // Lines equal at the end are kept as they stand; when lines came or went before them they
  // count as moved all the same (ReplaceLines).
  int last = count;  // lines from here on are kept
  int editedLast = editedCount;
  while (last > first && editedLast > first &&
         lines.Line(last - 1) == edited[static_cast<std::size_t>(editedLast - 1)]) {
    --last;
    --editedLast;
  }
  if (first == count && count == editedCount) return;  // nothing changed
  lines.ReplaceLines(first, last - first,
                     std::span<const std::string_view>(
                         edited.data() + first, static_cast<std::size_t>(editedLast - first)));
}

}  // namespace linkload
