#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace linkload {

// The most an editor memo takes: 16 MiB of text, CR LF breaks included. Generated object programs
// of a few megabytes still open; beyond this the editor would no longer be pleasant to use.
constexpr std::size_t kMemoCapacity = 16 * 1024 * 1024;

// A file as an editor memo holds it: its text up to the first NUL, every lone CR and lone LF made
// CR LF. Fails with "Cannot open file %s", or with "Text exceeds memo capacity" when the text is
// larger than kMemoCapacity.
std::string LoadEditorText(const std::string& path);

// The bytes a memo's text is saved as: its lines, given joined by "\n", joined by CR LF, with no
// break added after the last line.
std::string SavedText(std::string_view lines);

}  // namespace linkload
