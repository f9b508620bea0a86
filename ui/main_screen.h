#pragma once

#include <QObject>
#include <functional>

#include "core_list_model.h"
#include "link_host.h"
#include "link_session.h"

class QLineEdit;
class ContentsMemo;

// The main window as the link run sees it: what only the window can do for a run, and views of
// the session's table columns, memory address column and contents lines on the window's widgets.
// The core fills the lists; Sync() shows them, once per command and before any box, so the
// widgets are updated in batches.
class MainScreen : public QObject, public linkload::LinkHost {
  Q_OBJECT

 public:
  MainScreen(linkload::LinkSession& session, QLineEdit* loadAddress, ContentsMemo* contentsMemo,
             std::function<void()> closeMainWindow, QObject* parent = nullptr);

  std::string LoadAddressText() override;
  linkload::BoxAnswer ShowErrorBox(const std::string& text) override;
  void CloseMainWindow() override { closeMainWindow_(); }

  // Models for the four table columns (Control Section, Symbol Name, Address, Length) and the
  // memory address column.
  CoreListModel* ControlSectionModel() { return &controlSection_; }
  CoreListModel* SymbolNameModel() { return &symbolName_; }
  CoreListModel* AddressModel() { return &address_; }
  CoreListModel* LengthModel() { return &length_; }
  CoreListModel* MemoryAddressModel() { return &memoryAddress_; }

  // Brings the widgets up to date with the lists.
  void Sync();

 private:
  QLineEdit* loadAddress_;
  // Shows the session's contents lines and edits them in place, so a run works on the memo as
  // the user left it.
  ContentsMemo* memo_;
  std::function<void()> closeMainWindow_;

  linkload::LinkSession& session_;
  CoreListModel controlSection_, symbolName_, address_, length_, memoryAddress_;
};
