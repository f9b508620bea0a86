#include "main_screen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "latin1.h"
#include "message_boxes.h"

namespace {
constexpr int kItemHeight = 13;
}

MainScreen::MainScreen(QLineEdit* loadAddress, QPlainTextEdit* contentsMemo,
                       std::function<void()> closeMainWindow, QObject* parent)
    : QObject(parent),
      loadAddress_(loadAddress),
      memo_(contentsMemo),
      closeMainWindow_(std::move(closeMainWindow)),
      controlSection_(table_.controlSection, kItemHeight),
      symbolName_(table_.symbolName, kItemHeight),
      address_(table_.address, kItemHeight),
      length_(table_.length, kItemHeight),
      memoryAddress_(memoryAddresses_, kItemHeight) {
  contents_.SetText(latin1::Text(memo_));
  shownRevision_ = contents_.Revision();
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

linkload::ContentsLines& MainScreen::Contents() {
  if (memoEditedByUser_) {
    contents_.SetText(latin1::Text(memo_));
    shownRevision_ = contents_.Revision();
    memoEditedByUser_ = false;
  }
  return contents_;
}

std::string MainScreen::LoadAddressText() { return latin1::FromQt(loadAddress_->text()); }

linkload::BoxAnswer MainScreen::ShowErrorBox(const std::string& text) {
  Sync();  // the user sees the rows entered so far beside the report
  return boxes::ShowError(latin1::ToQt(text));
}

void MainScreen::Sync() {
  for (CoreListModel* model : {&controlSection_, &symbolName_, &address_, &length_, &memoryAddress_}) {
    model->Sync();
  }
  if (contents_.Revision() != shownRevision_) ShowContents();
}

void MainScreen::Clear() {
  table_.Clear();
  memoryAddresses_.Clear();
  contents_.Clear();
  memoEditedByUser_ = false;
  Sync();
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
  latin1::SetText(memo_, contents_.Text());
  memo_->setVerticalScrollBarPolicy(policy);
  showingContents_ = false;
  shownRevision_ = contents_.Revision();
}
