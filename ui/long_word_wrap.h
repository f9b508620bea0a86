#pragma once

#include <string>

class QPlainTextEdit;

// Qt's word wrapping lays out each screen line of a word wider than the memo by first seeking
// the word's end, so a word of N characters costs N squared: a line of 200,000 characters
// without a blank took 9 s to open, one of 1,000,000 nearly five minutes. While a memo's text
// holds a word longer than kLongestWord characters it wraps anywhere instead, which breaks such a
// word at the same places in a time that grows with its length (0.5 s for the million). Every
// other text keeps its word wrapping as it was.
namespace long_word_wrap {

constexpr int kLongestWord = 512;

// Follows the memo's text from now on, as it is typed, pasted or replaced.
void Follow(QPlainTextEdit* memo);

// Sets the wrapping that `lines` (bytes, "\n" between lines) need before they become the memo's
// text, so that the new text is laid out once, in the wrapping it keeps. A memo whose wrapping
// changes is emptied first.
void PrepareFor(QPlainTextEdit* memo, const std::string& lines);

}  // namespace long_word_wrap
