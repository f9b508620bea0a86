#pragma once

#include "link_screen.h"
#include "link_state.h"
#include "object_program.h"

namespace linkload {

// The link run started by GO!: pass 1 over the three slots in link order, with separator rows
// between the sections, then the memory phase. A failure ends it where it stands; what it added
// stays on screen and `state` keeps the values it had reached.
void Run(LinkState& state, const ObjectSlots& slots, LinkScreen& screen);

}  // namespace linkload
