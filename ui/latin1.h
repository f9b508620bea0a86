#pragma once

#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

// Object files are bytes, shown one byte to one character: Latin-1 both ways, never UTF-8.
namespace latin1 {

QString ToQt(std::string_view bytes);
std::string FromQt(const QString& text);

// Keeps a text edit to one byte per character: a typed or pasted character outside Latin-1 is
// replaced by "?" as it arrives, so what is saved is what is shown.
void RestrictToLatin1(QPlainTextEdit* edit);

// A typed or pasted text as bytes under the same rule: a character outside Latin-1 (a surrogate
// pair counting as one) becomes "?", and every line break (CR LF, CR, LF, the paragraph and line
// separators) becomes "\n".
std::string FromTyped(const QString& text);

// Replaces the whole text of an edit with bytes that are Latin-1 by construction (the filter
// above has nothing to look at).
void SetText(QPlainTextEdit* edit, const std::string& bytes);
// The edit's text as bytes, lines joined by "\n".
std::string Text(const QPlainTextEdit* edit);

}  // namespace latin1
