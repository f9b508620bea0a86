#pragma once

// The addresses of the names the modification records add or subtract, taken as pass 1 enters
// them into the external symbol table. Replaces a list of every name pass 1 entered and its
// address, searched after pass 1 for the few names asked for: two million entries at 30 MB,
// 48 MB written and read again, and a name compared for nearly each (a twentieth of the
// textbook's GO! there, docs/performance.md). Now each name entered is passed by on one bit of
// a small filter unless it may be one asked for.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace linkload {

class AskedSymbols {
 public:
  // Before pass 1: `name` will be asked for. The views must stay valid while this is asked.
  void Ask(std::string_view name);
  // Pass 1 entered `name` at `address`: kept when it was asked for and not entered before, as a
  // loader takes a name's first entry. Inline: pass 1 calls it for each of a million symbols.
  void Enter(std::string_view name, std::int32_t address) {
    if (filter_.test(FilterBit(name))) EnterAsked(name, address);
  }
  // The address of the first entry of `name`, when it was asked for and pass 1 entered it.
  std::optional<std::int32_t> Find(std::string_view name) const;

 private:
  static constexpr std::size_t kFilterBits = std::size_t{1} << 14;

  // A bit chosen by the name's length and its first eight bytes.
  static std::size_t FilterBit(std::string_view name) {
    std::uint64_t word = name.size();
    for (std::size_t i = 0; i < name.size() && i < 8; ++i) {
      word = word << 8 ^ static_cast<unsigned char>(name[i]);
    }
    return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15u) >> 50);
  }
  void EnterAsked(std::string_view name, std::int32_t address);

  std::bitset<kFilterBits> filter_;
  std::unordered_map<std::string_view, std::optional<std::int32_t>> asked_;
};

}  // namespace linkload
