#pragma once

#include "link_host.h"
#include "link_session.h"

namespace linkload {

// The link run with Program > Hexadecimal Fields or Program > Relocate and Link on: the load
// address in the chosen base, the three programs read by the record reader before anything on
// screen changes (so a field that fails leaves it all as it was), pass 1 as the described run
// makes it, then either the relocating pass or, with only Hexadecimal Fields on, the described
// listing of the sections' bytes back to back. A relocating run starts afresh: the table, the
// address column and the contents show its own alone.
void RunTextbook(LinkSession& session, LinkHost& host);

}  // namespace linkload
