#pragma once

class QWidget;

// Ends the program once `window` is first on screen, painted, when control is back in the event
// loop: the finish line of the start-up benchmark, for linkload and for the bare Qt window it is
// measured against.
void QuitWhenFirstShown(QWidget& window);
