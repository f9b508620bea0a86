#include "editor_text.h"

#include <algorithm>

#include "errors.h"
#include "text_file.h"

namespace linkload {

std::string LoadEditorText(const std::string& path) {
  // Breaks written CR LF only lengthen the text, so one byte over capacity in the file already
  // decides it, and a file of any size is read no further than that.
  const std::string bytes = ReadTextFile(path, kMemoCapacity + 1);
  if (bytes.size() > kMemoCapacity) throw MemoCapacityError();
  std::string lines = WithBreaks(bytes, "\n");
  // Each break takes two bytes as CR LF.
  const auto breaks = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
  if (lines.size() + breaks > kMemoCapacity) throw MemoCapacityError();
  return lines;
}

}  // namespace linkload
