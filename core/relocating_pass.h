#pragma once

#include "link_session.h"

namespace linkload {

// Pass 2 of the textbook's linking loader, after pass 1 entered the three read programs: memory
// from the program load address to the end of the last section, every text record's bytes at
// its section's address plus its start less the header's start, then every modification record
// applied to the field it names, the end records' execution address, and the listing of that
// memory, sixteen bytes to a contents line with one address beside each. What a loader meets
// and goes on past is noted in session.textbook.problems.
void RelocatingMemoryPhase(LinkSession& session);

}  // namespace linkload
