#pragma once

#include <string>

class QPlainTextEdit;

// Qt's word wrapping lays out each screen line of a word wider than the memo by first seeking
// the word's end, so a word of N characters costs N squared: a line of 1,000,000 characters
// without a blank took over two minutes to open, 200,000 five seconds. While a memo's text holds
// a word longer than kLongestWord characters it wraps anywhere instead, which breaks such a word
// at the same places in a time that grows with its length. Every other text keeps its word
// wrapping as it was.
namespace long_word_wrap {

constexpr int kLongestWord = 512;

// Follows the memo's text from now on, as it is typed, pasted or replaced.
void Follow(QPlainTextEdit* memo);

// Empties the memo and sets the wrapping that `lines` (bytes, "\n" between lines) need, before
// they become its text: so the new text is laid out once, in the wrapping it keeps.
void PrepareFor(QPlainTextEdit* memo, const std::string& lines);

}  // namespace long_word_wrap
