#pragma once

#include <QMainWindow>

#include "explanations.h"
#include "file_dialogs.h"
#include "link_session.h"
#include "main_screen.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
#include "list_box.h"
class ContentsMemo;
class QPushButton;
class TForm2;
class TForm3;

// The main window: the load-address input, the four columns of the external symbol table and
// GO! on the left; the memory address column and the contents memo on the right; the commands in
// the menu bar. Its handlers read their inputs, call the core and let the bound lists show the
// result.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The holder of the loaded object files and the editor window, created after this one.
  void Attach(TForm2* holder, TForm3* editor);

  // What the link runs work on: the loaded files, the run state, the table and the contents.
  linkload::LinkSession& Session() { return session_; }
  const linkload::LinkState& State() const { return session_.state; }
  MainScreen& Screen() { return *screen_; }

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
      *Label11, *Label12, *Label13;
  QLineEdit* Edit1;
  ListBox *ListBox1, *ListBox2, *ListBox3, *ListBox4, *ListBox9;
  ContentsMemo* Memo1;
  QPushButton* BitBtn1;
  QFrame *Shape1, *Shape2, *Shape3;
  OpenDialog OpenDialog1;
  QAction *LoadFile1, *N1, *Exit2, *Help2, *About2;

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
  void FindComponents(QWidget* client);
  void CreateMenu();
  // Sets the open dialog as both Load Files and Edit Object Files use it, and shows it.
  bool ChooseObjectFiles();
  // Asks the program to end; the window stays on screen while the running command finishes.
  void RequestClose();
  // Tooltips, Shift+F1 and accessible descriptions that say where an entry or item came from.
  void AttachExplanations();
  linkload::ExplainSources ExplainSources() const;

  linkload::LinkSession session_;
  MainScreen* screen_ = nullptr;
  TForm2* holder_ = nullptr;
  TForm3* editor_ = nullptr;
};
