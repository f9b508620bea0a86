#pragma once

// Lets screen readers read and edit the contents memo as they do a plain text edit: role "text",
// the whole text through the text interface, the caret, the selection and edits. Called by every
// memo; the first call registers the memo's accessible interface with Qt.
void InstallContentsMemoAccessibility();
