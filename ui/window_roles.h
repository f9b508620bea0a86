#pragma once

// Screen readers meet every top-level window of the program as a window with its caption. Qt
// announces a plain widget as a client area ("filler") even when it is a window of its own, as
// the editor and the holder window are; this tells it otherwise. Installed once; later calls do
// nothing.
void AnnounceTopLevelWidgetsAsWindows();
