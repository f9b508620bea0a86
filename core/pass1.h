#pragma once

#include <string_view>

#include "link_host.h"
#include "link_session.h"

namespace linkload {

// Pass 1 for one control section: appends the section row and a row for each symbol of its
// define record to the session's four table columns, at the address in state.CsAddr, and sets
// state.CsLength to the section's length.
void EnterSection(const ObjectFile& file, LinkSession& session, LinkHost& host);

// Readies the Symbol Name column's duplicate index for the names of the three sections' define
// records, all distinct at worst, so that it is sized once for the run. Changes no result.
void ReserveSymbolNames(const ObjectSlots& slots, SymbolTable& table);

// Shows " Duplicate external symbol <name>, exiting" once for every entry of `column` equal to
// `name`; an OK answer sets the program closing and asks the main window to close. No box is
// asked for once the program is closing (each would answer Cancel unshown). The caller enters
// the name all the same.
void CheckDuplicateName(std::string_view name, const TableColumn& column, ClosingState& closing,
                        LinkHost& host);
// The same for a name known to stand `matches` times in its column already.
void ReportDuplicates(std::string_view name, int matches, ClosingState& closing, LinkHost& host);

}  // namespace linkload
