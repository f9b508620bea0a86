#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace linkload::fuzz {

// A fuzzer's input as the pieces between its NUL bytes. Each fuzzer says what its pieces hold;
// it reads at least five, so the missing ones come empty.
inline std::vector<std::string> PiecesBetweenNuls(std::string_view bytes) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = bytes.find('\0', start);
    pieces.emplace_back(bytes.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  pieces.resize(std::max<std::size_t>(pieces.size(), 5));
  return pieces;
}

}  // namespace linkload::fuzz
