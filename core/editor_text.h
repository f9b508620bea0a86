#pragma once

#include <cstddef>
#include <string>

namespace linkload {

// The most an editor memo takes: 16 MiB of text, CR LF breaks included. Generated object programs
// of a few megabytes still open; beyond this the editor would no longer be pleasant to use.
constexpr std::size_t kMemoCapacity = 16 * 1024 * 1024;

// A file as an editor memo holds it: the lines of its text up to the first NUL, joined by "\n"
// (CR LF, a lone CR and a lone LF are each one break). Fails with "Cannot open file %s", or with
// "Text exceeds memo capacity" when the text, every break written CR LF as a save would write it,
// is larger than kMemoCapacity. A memo's text is saved with ToCrLf (text_file.h).
std::string LoadEditorText(const std::string& path);

}  // namespace linkload
