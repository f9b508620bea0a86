#include "main_screen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "latin1.h"
#include "message_boxes.h"

MainScreen::MainScreen(linkload::LinkSession& session, QLineEdit* loadAddress,
                       QPlainTextEdit* contentsMemo, std::function<void()> closeMainWindow,
                       QObject* parent)
    : QObject(parent),
      loadAddress_(loadAddress),
      memo_(contentsMemo),
      closeMainWindow_(std::move(closeMainWindow)),
      session_(session),
      controlSection_(session.table.controlSection, kItemHeight),
      symbolName_(session.table.symbolName, kItemHeight),
      address_(session.table.address, kItemHeight),
      length_(session.table.length, kItemHeight),
      memoryAddress_(session.memoryAddresses, kItemHeight) {
  session_.contents.SetText(latin1::Text(memo_));
  shownRevision_ = session_.contents.Revision();
  // Every line of the contents stands beside its address: the memo lays out each line at its
  // font's height, which for the memo's font is 13 pixels, the height of a row of the address
  // column (the window test checks this pitch). A plain text edit gives every line that height
  // whatever the block format says, so no format is set. The margin is part of the design, not
  // an edit the user could undo.
  memo_->document()->setDocumentMargin(1);
  memo_->document()->clearUndoRedoStacks();
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
    if (!showingContents_) memoEditedByUser_ = true;
  });
}

void MainScreen::TakeUserEdits() {
  if (!memoEditedByUser_) return;
  session_.contents.SetText(latin1::Text(memo_));
  shownRevision_ = session_.contents.Revision();
  memoEditedByUser_ = false;
}

std::string MainScreen::LoadAddressText() { return latin1::FromQt(loadAddress_->text()); }

bool MainScreen::ProgramClosing() const { return boxes::ProgramClosing(); }

linkload::BoxAnswer MainScreen::ShowErrorBox(const std::string& text) {
  Sync();  // the user sees the rows entered so far beside the report
  return boxes::ShowError(latin1::ToQt(text));
}

void MainScreen::Sync() {
  for (CoreListModel* model : {&controlSection_, &symbolName_, &address_, &length_, &memoryAddress_}) {
    model->Sync();
  }
  if (session_.contents.Revision() != shownRevision_) ShowContents();
}

void MainScreen::ShowContents() {
  showingContents_ = true;
  // A plain text edit lays out its whole document again whenever its viewport changes width,
  // making a layout for every line as it goes. Replacing a short text by a long listing brings
  // the vertical scroll bar on, which narrows the viewport: so the bar is put on while the old
  // text is still in the memo, and left to its policy again once the listing is in, when it is
  // needed and stays. Nothing is painted in between.
  const Qt::ScrollBarPolicy policy = memo_->verticalScrollBarPolicy();
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  latin1::SetText(memo_, session_.contents.Text());
  memo_->setVerticalScrollBarPolicy(policy);
  showingContents_ = false;
  // What the user typed is gone with the text the memo held.
  memoEditedByUser_ = false;
  shownRevision_ = session_.contents.Revision();
}
