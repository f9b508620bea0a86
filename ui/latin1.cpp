#include "latin1.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace latin1 {

namespace {

constexpr char kTrustedText[] = "latin1TrustedText";

bool OutsideLatin1(QChar c) {
  // The document's paragraph breaks are the text's line breaks, not characters.
  return c.unicode() > 0xFF && c != QChar::ParagraphSeparator && c != QChar::LineSeparator;
}

void ReplaceOutsideLatin1(QTextDocument* document, int position, int added) {
  // A change may count the document's closing paragraph break, which no cursor can reach.
  const int end = std::min(position + added, document->characterCount() - 1);
  if (end <= position) return;
  QTextCursor range(document);
  range.setPosition(position);
  range.setPosition(end, QTextCursor::KeepAnchor);
  const QString inserted = range.selectedText();
  // From the end backwards, so replacing a surrogate pair by one "?" shifts nothing still to do.
  for (qsizetype i = inserted.size() - 1; i >= 0; --i) {
    if (!OutsideLatin1(inserted[i])) continue;
    qsizetype first = i;
    if (inserted[i].isLowSurrogate() && i > 0 && inserted[i - 1].isHighSurrogate()) first = i - 1;
    QTextCursor character(document);
    character.setPosition(position + static_cast<int>(first));
    character.setPosition(position + static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
    character.insertText(QStringLiteral("?"));
    i = first;
  }
}

}  // namespace

QString ToQt(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string FromQt(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string FromTyped(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      bytes += '\n';
    } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      bytes += '\n';
    } else if (c.unicode() > 0xFF) {
      if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      bytes += '?';
    } else {
      bytes += static_cast<char>(c.unicode());
    }
  }
  return bytes;
}

void RestrictToLatin1(QPlainTextEdit* edit) {
  QObject::connect(edit->document(), &QTextDocument::contentsChange, edit,
                   [edit](int position, int /*removed*/, int added) {
                     if (added <= 0 || edit->property(kTrustedText).toBool()) return;
                     ReplaceOutsideLatin1(edit->document(), position, added);
                   });
}

void SetText(QPlainTextEdit* edit, const std::string& bytes) {
  edit->setProperty(kTrustedText, true);
  edit->setPlainText(ToQt(bytes));
  edit->setProperty(kTrustedText, false);
}

std::string Text(const QPlainTextEdit* edit) {
  // The raw text, not toPlainText(), which would turn no-break spaces (byte 0xA0) into blanks.
  QString text = edit->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return FromQt(text);
}

}  // namespace latin1
