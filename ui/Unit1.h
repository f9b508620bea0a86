#pragma once

#include <QMainWindow>
#include <QPointer>

#include "explanations.h"
#include "file_dialogs.h"
#include "link_session.h"
#include "main_screen.h"
#include "main_window_widgets.h"

class QAction;
class TForm2;
class TForm3;
class TextbookCommands;
class TraceCommands;

// The main window: the load-address input, the four columns of the external symbol table and
// GO! on the left; the memory address column and the contents memo on the right; the commands in
// the menu bar. Its handlers read their inputs, call the core and let the bound lists show the
// result.
class TForm1 : public QMainWindow {
  Q_OBJECT

  using Id = main_window::Id;

 public:
  // Shows and works on the program's session, which outlives the window.
  explicit TForm1(linkload::LinkSession& session, QWidget* parent = nullptr);

  // The holder of the loaded object files and the editor window, created after this one.
  void Attach(TForm2* holder, TForm3* editor);

  // What the link runs work on: the loaded files, the run state, the table and the contents.
  linkload::LinkSession& Session() { return session_; }
  const linkload::LinkState& State() const { return session_.state; }
  MainScreen& Screen() { return *screen_; }

  // The components of the client area, made from the table of main_window_components.h.
  QLabel* Label1() const { return widgets_.Get<Id::Label1>(); }
  QLabel* Label2() const { return widgets_.Get<Id::Label2>(); }
  QLabel* Label3() const { return widgets_.Get<Id::Label3>(); }
  QLabel* Label4() const { return widgets_.Get<Id::Label4>(); }
  QLabel* Label5() const { return widgets_.Get<Id::Label5>(); }
  QLabel* Label6() const { return widgets_.Get<Id::Label6>(); }
  QLabel* Label7() const { return widgets_.Get<Id::Label7>(); }
  QLabel* Label8() const { return widgets_.Get<Id::Label8>(); }
  QLabel* Label9() const { return widgets_.Get<Id::Label9>(); }
  QLabel* Label10() const { return widgets_.Get<Id::Label10>(); }
  QLabel* Label11() const { return widgets_.Get<Id::Label11>(); }
  QLabel* Label12() const { return widgets_.Get<Id::Label12>(); }
  QLabel* Label13() const { return widgets_.Get<Id::Label13>(); }
  QLineEdit* Edit1() const { return widgets_.Get<Id::Edit1>(); }
  ListBox* ListBox1() const { return widgets_.Get<Id::ListBox1>(); }
  ListBox* ListBox2() const { return widgets_.Get<Id::ListBox2>(); }
  ListBox* ListBox3() const { return widgets_.Get<Id::ListBox3>(); }
  ListBox* ListBox4() const { return widgets_.Get<Id::ListBox4>(); }
  ListBox* ListBox9() const { return widgets_.Get<Id::ListBox9>(); }
  ContentsMemo* Memo1() const { return widgets_.Get<Id::Memo1>(); }
  QPushButton* BitBtn1() const { return widgets_.Get<Id::BitBtn1>(); }
  QFrame* Shape1() const { return widgets_.Get<Id::Shape1>(); }
  QFrame* Shape2() const { return widgets_.Get<Id::Shape2>(); }
  QFrame* Shape3() const { return widgets_.Get<Id::Shape3>(); }
  // The menu's commands.
  QAction* LoadFile1() const { return loadFile1_; }
  QAction* N1() const { return n1_; }
  QAction* Exit2() const { return exit2_; }
  QAction* Help2() const { return help2_; }
  QAction* About2() const { return about2_; }
  // Program > Link Trace, Step (F8), Run to End (F9) and Stop Stepping.
  QAction* LinkTrace1() const { return linkTrace1_; }
  QAction* Step1() const { return step1_; }
  QAction* RunToEnd1() const { return runToEnd1_; }
  QAction* StopStepping1() const { return stopStepping1_; }
  TraceCommands& Trace() { return *trace_; }

  OpenDialog OpenDialog1;
  // Program > Hexadecimal Fields and Relocate and Link, with the execution address they show.
  TextbookCommands* Textbook() const { return textbook_; }

 public slots:
  void LoadFile1Click();
  void N1Click();
  void Exit2Click();
  void Help2Click();
  void About2Click();
  void BitBtn1Click();

 signals:
  // The program is to end once control is back in the event loop.
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Builds the client area from the table of its components (main_window_components.h).
  void CreateComponents(QWidget* client);
  void CreateMenu();
  // The trace's commands, after what the Program menu holds.
  void CreateTraceMenu(QMenu* program);
  // Sets the open dialog as both Load Files and Edit Object Files use it, and shows it.
  bool ChooseObjectFiles();
  // Asks the program to end; the window stays on screen while the running command finishes.
  void RequestClose();
  // Tooltips, Shift+F1 and accessible descriptions that say where an entry or item came from.
  void AttachExplanations();
  linkload::ExplainSources ExplainSources() const;

  linkload::LinkSession& session_;
  main_window::Widgets widgets_;
  MainScreen* screen_ = nullptr;
  QAction *loadFile1_ = nullptr, *n1_ = nullptr, *exit2_ = nullptr, *help2_ = nullptr,
          *about2_ = nullptr;
  QAction *linkTrace1_ = nullptr, *step1_ = nullptr, *runToEnd1_ = nullptr,
          *stopStepping1_ = nullptr;
  TraceCommands* trace_ = nullptr;
  // Made after this window and ended before it.
  QPointer<TForm2> holder_;
  QPointer<TForm3> editor_;
  TextbookCommands* textbook_ = nullptr;
};
