#pragma once

// Lets screen readers read and edit the contents memo as they do a plain text edit: role "text",
// the whole text through the text interface, the caret, the selection and edits. Called once at
// start-up, before any memo is shown; later calls do nothing.
void InstallContentsMemoAccessibility();
