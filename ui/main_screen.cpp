#include "main_screen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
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
  memo_->document()->setDocumentMargin(1);
  KeepLinePitch(memo_);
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
  latin1::SetText(memo_, contents_.Text());
  KeepLinePitch(memo_);
  showingContents_ = false;
  shownRevision_ = contents_.Revision();
}

void MainScreen::KeepLinePitch(QPlainTextEdit* memo) {
  // Every line of the contents is as high as a row of the memory address column, so each address
  // stands beside its line; lines the user adds take the format of the line they split.
  QTextBlockFormat pitch;
  pitch.setLineHeight(kItemHeight, QTextBlockFormat::FixedHeight);
  QTextDocument* document = memo->document();
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  QTextCursor all(document);
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(pitch);
  document->setUndoRedoEnabled(undo);
}
