#pragma once

// The height of a row of the list boxes, in pixels, and the pitch of the contents memo's lines
// beside the table and the memory address column, so that rows and lines stay level.
inline constexpr int kRowHeight = 13;
