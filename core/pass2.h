#pragma once

#include "link_screen.h"
#include "link_state.h"
#include "object_program.h"

namespace linkload {

// The memory phase, the last step of a link run: 26 entries of the memory address column, then
// the contents listing of the three sections in link order.
void MemoryPhase(const ObjectSlots& slots, LinkState& state, LinkScreen& screen);

// Pass 2 for one section: appends its bytes, after one "??" for each byte before its first text
// record, to the contents lines where state.DumpLine and state.DumpColumn left off, and stores
// where the listing goes on.
void DumpSection(const ObjectFile& file, LinkState& state, LinkScreen& screen);

}  // namespace linkload
