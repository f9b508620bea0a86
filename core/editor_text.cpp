#include "editor_text.h"

#include "errors.h"
#include "text_file.h"

namespace linkload {

std::string LoadEditorText(const std::string& path) {
  std::string text = ToCrLf(ReadTextFile(path));
  if (text.size() > kMemoCapacity) throw MemoCapacityError();
  return text;
}

std::string SavedText(std::string_view lines) {
  std::string saved;
  saved.reserve(lines.size() + lines.size() / 16);
  for (char c : lines) {
    if (c == '\n') {
      saved += "\r\n";
    } else {
      saved += c;
    }
  }
  return saved;
}

}  // namespace linkload
