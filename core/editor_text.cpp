#include "editor_text.h"

#include <algorithm>

#include "errors.h"
#include "text_file.h"

namespace linkload {

std::string LoadEditorText(const std::string& path) {
  std::string lines = WithBreaks(ReadTextFile(path), "\n");
  // Each break takes two bytes as CR LF.
  const auto breaks = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
  if (lines.size() + breaks > kMemoCapacity) throw MemoCapacityError();
  return lines;
}

}  // namespace linkload
