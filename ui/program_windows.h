#pragma once

#include <QIcon>
#include <memory>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "link_session.h"

class ShortcutKeys;

// The program: its one session and its three windows, made at start-up in this order and living
// until it ends: the main window, the holder of the loaded object files (never shown) and the
// editor (hidden until Edit Object Files). They end in the opposite order, the session after
// every window that shows it, and the boxes stop following its closing state.
class ProgramWindows {
 public:
  Q_DISABLE_COPY_MOVE(ProgramWindows)
  ProgramWindows();
  ~ProgramWindows();

  linkload::LinkSession& Session() { return session_; }
  TForm1& Form1() { return *form1_; }
  TForm2& Form2() { return *form2_; }
  TForm3& Form3() { return *form3_; }
  ShortcutKeys& Shortcuts() { return *shortcuts_; }

 private:
  linkload::LinkSession session_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
  ShortcutKeys* shortcuts_ = nullptr;  // owned by Form1
};

// Lets the fonts the windows were designed with resolve to metric-compatible fonts Debian ships.
void RegisterFontSubstitutes();

// The program reads no settings and leaves none behind, not even the file dialogs' own.
void KeepNothingBetweenStarts();

// The program's own icon, the one its desktop entry shows too.
QIcon ProgramIcon();

// Ends the program once control is back in the event loop after the main window asked for it;
// when `editor` holds changes not saved, the user is asked first, and may call the end off.
void EndProgramWhenAsked(TForm1& mainWindow, TForm3* editor = nullptr);
