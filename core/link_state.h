#pragma once

#include <cstdint>

namespace linkload {

// The state of the link run. The program holds one for its whole life: Load Files resets it and
// each GO! fills it.
struct LinkState {
  std::int32_t ProgAddr = 0;    // program load address, as typed
  std::int32_t CsAddr = 0;      // address of the section being entered in pass 1
  std::int32_t CsLength = 0;    // length of the section pass 1 entered last
  std::int32_t DumpLine = 0;    // contents line where the listing goes on
  std::int32_t DumpColumn = 0;  // positions already taken on that line, group blanks included

  void Reset() { *this = LinkState{}; }
};

}  // namespace linkload
