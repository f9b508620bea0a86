#pragma once

#include "link_session.h"

namespace linkload {

// The memory phase, the last step of a link run: 26 entries of the memory address column, then
// the contents listing of the three sections in link order.
void MemoryPhase(LinkSession& session);

// Pass 2 for one section: appends its bytes, after one "??" for each byte before its first text
// record, to the session's contents lines where state.DumpLine and state.DumpColumn left off, and
// stores where the listing goes on.
void DumpSection(const ObjectFile& file, LinkSession& session);

}  // namespace linkload
