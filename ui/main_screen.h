#pragma once

#include <QObject>
#include <functional>

#include "core_list_model.h"
#include "link_screen.h"

class QLineEdit;
class QPlainTextEdit;

// The main window as the link run sees it: the core's table columns, memory address column and
// contents lines, bound to the window's widgets. The core fills the lists; Sync() shows them, once
// per command and before any box, so the widgets are updated in batches.
class MainScreen : public QObject, public linkload::LinkScreen {
  Q_OBJECT

 public:
  MainScreen(QLineEdit* loadAddress, QPlainTextEdit* contentsMemo,
             std::function<void()> closeMainWindow, QObject* parent = nullptr);

  linkload::SymbolTable& Table() override { return table_; }
  linkload::StringList& MemoryAddresses() override { return memoryAddresses_; }
  linkload::ContentsLines& Contents() override;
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
  // Empties the table, the memory address column and the contents memo.
  void Clear();

 private:
  void ShowContents();

  QLineEdit* loadAddress_;
  QPlainTextEdit* memo_;
  std::function<void()> closeMainWindow_;

  linkload::SymbolTable table_;
  linkload::StringList memoryAddresses_;
  linkload::ContentsLines contents_;
  CoreListModel controlSection_, symbolName_, address_, length_, memoryAddress_;

  // The user may edit the memo between runs; a run works on its text as it then stands.
  bool memoEditedByUser_ = false;
  bool showingContents_ = false;
  std::uint64_t shownRevision_;
};
