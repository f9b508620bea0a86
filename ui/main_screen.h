#pragma once

#include <QObject>
#include <functional>

#include "core_list_model.h"
#include "link_host.h"
#include "link_session.h"

class QLineEdit;
class QPlainTextEdit;

// The main window as the link run sees it: what only the window can do for a run, and views of
// the session's table columns, memory address column and contents lines on the window's widgets.
// The core fills the lists; Sync() shows them, once per command and before any box, so the
// widgets are updated in batches.
class MainScreen : public QObject, public linkload::LinkHost {
  Q_OBJECT

 public:
  // The height of a row of the table columns and of the memory address column, in pixels: the
  // pitch of the contents memo's lines beside them.
  static constexpr int kItemHeight = 13;

  MainScreen(linkload::LinkSession& session, QLineEdit* loadAddress, QPlainTextEdit* contentsMemo,
             std::function<void()> closeMainWindow, QObject* parent = nullptr);

  std::string LoadAddressText() override;
  linkload::BoxAnswer ShowErrorBox(const std::string& text) override;
  void CloseMainWindow() override { closeMainWindow_(); }
  bool ProgramClosing() const override;

  // Models for the four table columns (Control Section, Symbol Name, Address, Length) and the
  // memory address column.
  CoreListModel* ControlSectionModel() { return &controlSection_; }
  CoreListModel* SymbolNameModel() { return &symbolName_; }
  CoreListModel* AddressModel() { return &address_; }
  CoreListModel* LengthModel() { return &length_; }
  CoreListModel* MemoryAddressModel() { return &memoryAddress_; }

  // Takes the memo's text into the session's contents lines if the user has edited it since it
  // was last shown: a run works on the memo as it then stands.
  void TakeUserEdits();
  // Brings the widgets up to date with the lists.
  void Sync();

 private:
  void ShowContents();

  QLineEdit* loadAddress_;
  QPlainTextEdit* memo_;
  std::function<void()> closeMainWindow_;

  linkload::LinkSession& session_;
  CoreListModel controlSection_, symbolName_, address_, length_, memoryAddress_;

  // The user may edit the memo between runs.
  bool memoEditedByUser_ = false;
  bool showingContents_ = false;
  std::uint64_t shownRevision_;
};
