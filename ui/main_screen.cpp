/*
 * Passes a link run's requests on to the main window's widgets, and shows the core's lists there
 * in batches through Sync(), which also runs before an error box opens.
 */
#include "main_screen.h"

#include <QLineEdit>

#include "contents_memo.h"
#include "latin1.h"
#include "message_boxes.h"
#include "row_height.h"

// The session is kept by reference and the five models are views of its lists, so it must outlive
// this object.
MainScreen::MainScreen(linkload::LinkSession& session, QLineEdit* loadAddress,
                       ContentsMemo* contentsMemo, std::function<void()> closeMainWindow,
                       QObject* parent)
    : QObject(parent),
      loadAddress_(loadAddress),
      memo_(contentsMemo),
      closeMainWindow_(std::move(closeMainWindow)),
      session_(session),
      controlSection_(session.table.controlSection, kRowHeight),
      symbolName_(session.table.symbolName, kRowHeight),
      address_(session.table.address, kRowHeight),
      length_(session.table.length, kRowHeight),
      memoryAddress_(session.memoryAddresses, kRowHeight) {}

std::string MainScreen::LoadAddressText() { return latin1::FromQt(loadAddress_->text()); }

linkload::BoxAnswer MainScreen::ShowErrorBox(const std::string& text) {
  Sync();  // the user sees the rows entered so far beside the report
  return boxes::ShowError(latin1::ToQt(text));
}

void MainScreen::Sync() {
  for (CoreListModel* model :
       {&controlSection_, &symbolName_, &address_, &length_, &memoryAddress_}) {
    model->Sync();
  }
  // The memo is no list model, so it is refreshed separately after the five columns.
  memo_->Refresh();
}
