#pragma once

#include "link_host.h"
#include "link_session.h"
#include "textbook_records.h"

namespace linkload {

// Pass 1 of the textbook's loader for one control section read by the record reader: the same
// rows as EnterSection, with the section's address and length from its header and every number
// shown in the run's base; the names the modification records ask for keep their addresses. A
// symbol's address is the section's address plus its own less the header's start address.
void EnterReadSection(const ReadProgram& program, int slot, LinkSession& session, LinkHost& host);

}  // namespace linkload
