#pragma once

#include "link_host.h"
#include "link_session.h"

namespace linkload {

// The link run started by GO!: pass 1 over the three slots in link order, with separator rows
// between the sections, then the memory phase. A failure ends it where it stands; what it added
// stays on screen and the session's state keeps the values it had reached.
void Run(LinkSession& session, LinkHost& host);

// The number of entries of the four table columns together.
std::int64_t TableEntries(const SymbolTable& table);

// The separator row after the first (`sectionsBefore` 1) or the second section (2).
void AppendSeparator(LinkSession& session, int sectionsBefore);

}  // namespace linkload
