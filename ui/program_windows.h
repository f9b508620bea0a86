#pragma once

#include <QIcon>
#include <memory>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

class ShortcutKeys;

// The program's three windows, created at start-up in this order and living until it ends:
// the main window, the holder of the loaded object files (never shown) and the editor (hidden
// until Edit Object Files).
struct ProgramWindows {
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm3> Form3;
  ShortcutKeys* shortcuts = nullptr;  // owned by Form1
};

// Lets the fonts the windows were designed with resolve to metric-compatible fonts Debian ships.
void RegisterFontSubstitutes();

// The program reads no settings and leaves none behind, not even the file dialogs' own.
void KeepNothingBetweenStarts();

// The program's own icon, the one its desktop entry shows too.
QIcon ProgramIcon();

ProgramWindows CreateProgramWindows();

// Ends the program once control is back in the event loop after the main window asked for it.
void EndProgramWhenAsked(TForm1& mainWindow);
