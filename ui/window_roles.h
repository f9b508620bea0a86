#pragma once

struct QMetaObject;

// Screen readers meet every top-level window of the program as a window with its caption. Qt
// announces a window class derived straight from QWidget, as the editor and the holder window
// are, as a client area ("filler"); this tells it that such a class makes windows.
void AnnounceAsWindow(const QMetaObject& windowClass);
