#include "contents_lines.h"

namespace linkload {

ContentsLines::ContentsLines() : lines_(1) {}

void ContentsLines::AppendToLine(int index, std::string_view text) {
  if (index < 0 || index >= Count()) return;
  lines_[static_cast<std::size_t>(index)] += text;
  ++revision_;
}

void ContentsLines::AppendEmptyLine() {
  lines_.emplace_back();
  ++revision_;
}

std::string ContentsLines::Text() const {
  std::size_t size = lines_.size() - 1;
  for (const auto& line : lines_) size += line.size();
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  return text;
}

void ContentsLines::SetText(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines_.emplace_back(text.substr(start));
      break;
    }
    lines_.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  ++revision_;
}

void ContentsLines::Clear() { SetText({}); }

}  // namespace linkload
