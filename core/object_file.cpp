#include "object_file.h"

#include <cstring>

#include "errors.h"
#include "text_file.h"

namespace linkload {

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF from `at` on, or `end`. Eight bytes are tested at a time: a file is read
// twice over (counted, then cut), and byte by byte that cost more than cutting it into strings.
const char* NextBreak(const char* at, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  auto hasZeroByte = [](std::uint64_t word) { return ((word - kOnes) & ~word & kHighs) != 0; };
  for (; end - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if (hasZeroByte(word ^ (kOnes * '\r')) || hasZeroByte(word ^ (kOnes * '\n'))) break;
  }
  while (at < end && !IsBreak(*at)) ++at;
  return at;
}

// Calls `line(start, end, breakLength)` for each line of `text`, cut at CR LF, at a lone LF and at
// a lone CR; a last line without a break counts too.
template <typename LineFound>
void ForEachLine(std::string_view text, LineFound line) {
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  for (const char* at = NextBreak(start, end); at < end; at = NextBreak(start, end)) {
    const int breakLength = (*at == '\r' && at + 1 < end && at[1] == '\n') ? 2 : 1;
    line(start, at, breakLength);
    start = at + breakLength;
  }
  if (start < end) line(start, end, 0);
}

}  // namespace

ObjectFile::ObjectFile(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) Append(line);
}

std::size_t ObjectFile::StartOf(int index) const {
  if (index == 0) return 0;
  const std::uint64_t before = ends_[static_cast<std::size_t>(index - 1)];
  return static_cast<std::size_t>((before & kOffsetMask) + (before >> kBreakShift));
}

std::string_view ObjectFile::Get(int index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  const std::size_t start = StartOf(index);
  const std::size_t end =
      static_cast<std::size_t>(ends_[static_cast<std::size_t>(index)] & kOffsetMask);
  return std::string_view(bytes_).substr(start, end - start);
}

void ObjectFile::Append(std::string_view line) {
  // A line after a last line that had a break starts after that break, where bytes_ ends.
  bytes_.append(line);
  ends_.push_back(bytes_.size());
}

void ObjectFile::Assign(std::string text) {
  // Counted first, so that the line table is allocated once, at its final size.
  std::size_t lines = 0;
  ForEachLine(text, [&lines](const char*, const char*, int) { ++lines; });
  std::vector<std::uint64_t> ends;
  ends.reserve(lines);
  const char* const base = text.data();
  ForEachLine(text, [&ends, base](const char*, const char* end, int breakLength) {
    ends.push_back(static_cast<std::uint64_t>(end - base) |
                   (static_cast<std::uint64_t>(breakLength) << kBreakShift));
  });
  bytes_ = std::move(text);
  ends_ = std::move(ends);
  name_.clear();
  ++generation_;
}

void ObjectFile::LoadFromFile(const std::string& path) {
  Assign(ReadTextFile(path));
  name_ = path;
}

}  // namespace linkload
