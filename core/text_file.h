#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace linkload {

// Reads a whole file as bytes, while other programs may go on reading it. The text ends at the
// first NUL byte: everything from there on is dropped; it also ends after `maxBytes` bytes, so a
// caller that only needs to know the text is too long reads no more than that. Fails with
// "Cannot open file %s" when the file cannot be opened or read, and when it is not a regular file
// (a folder, FIFO, socket or device), without ever waiting for one.
std::string ReadTextFile(const std::string& path,
                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Cuts a text into lines at CR LF, at a lone LF and at a lone CR, each one line break; LF followed
// by CR is two breaks with an empty line between. A final break adds no empty line, and a last
// line without a break still counts. Every other byte, tabs and blanks included, stays.
std::vector<std::string> SplitLines(std::string_view text);

// The text with every line break, CR LF, lone CR or lone LF, written as `lineBreak`.
std::string WithBreaks(std::string_view text, std::string_view lineBreak);

// The text as it is saved: every lone CR and every lone LF becomes CR LF.
std::string ToCrLf(std::string_view text);

}  // namespace linkload
