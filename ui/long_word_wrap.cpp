#include "long_word_wrap.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include "latin1.h"

namespace long_word_wrap {

namespace {

// True when the text has a stretch longer than kLongestWord between two places where a line
// may break, found as Qt's layout finds them.
bool HoldsLongWord(const QString& text) {
  if (text.size() <= kLongestWord) return false;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype previous = 0;
  for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
    if (next - previous > kLongestWord) return true;
    previous = next;
  }
  return false;
}

bool BlocksHoldLongWord(QTextBlock block, const QTextBlock& last) {
  for (; block.isValid(); block = block.next()) {
    if (HoldsLongWord(block.text())) return true;
    if (block == last) break;
  }
  return false;
}

void SetWrapAnywhere(QPlainTextEdit* memo, bool anywhere) {
  const QTextOption::WrapMode mode =
      anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (memo->wordWrapMode() != mode) memo->setWordWrapMode(mode);
}

// After `added` characters from `position` on have changed: wrap anywhere when the changed lines
// hold a long word, or when another line still does.
void FitToChange(QPlainTextEdit* memo, int position, int added) {
  const QTextDocument* document = memo->document();
  const bool changeHoldsLongWord =
      BlocksHoldLongWord(document->findBlock(position), document->findBlock(position + added));
  if (changeHoldsLongWord || memo->wordWrapMode() != QTextOption::WrapAnywhere) {
    SetWrapAnywhere(memo, changeHoldsLongWord);
    return;
  }
  // The long word may have been this change's to break up or remove.
  SetWrapAnywhere(memo, BlocksHoldLongWord(document->begin(), document->lastBlock()));
}

}  // namespace

void Follow(QPlainTextEdit* memo) {
  QObject::connect(
      memo->document(), &QTextDocument::contentsChange, memo,
      [memo](int position, int /*removed*/, int added) { FitToChange(memo, position, added); });
}

void PrepareFor(QPlainTextEdit* memo, const std::string& lines) {
  bool longWord = false;
  for (std::size_t start = 0; start <= lines.size() && !longWord;) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    if (end - start > static_cast<std::size_t>(kLongestWord)) {
      longWord = HoldsLongWord(latin1::ToQt(lines.substr(start, end - start)));
    }
    start = end + 1;
  }
  // Emptied first, so that a change of wrapping lays out no old text, and a long word already
  // shown is not laid out again while the new text replaces it (opening the same long line a
  // second time took a second for 100,000 characters).
  if (longWord || memo->wordWrapMode() == QTextOption::WrapAnywhere) memo->clear();
  SetWrapAnywhere(memo, longWord);
}

}  // namespace long_word_wrap
