#pragma once

#include <string_view>

#include "contents_lines.h"

namespace linkload {

// Takes the text of a memo the user has edited into `lines`, as the user's edit: the lines at its
// start and its end that are unchanged stay as they were, with what runs placed on them; the ones
// between are replaced and count as edited (core/contents_lines.h). A memo widget that edits the
// lines itself needs none of this; one that keeps its own copy of the text calls it before a run
// reads the lines.
void TakeEditedText(ContentsLines& lines, std::string_view text);

}  // namespace linkload
