#pragma once

#include <QList>
#include <QString>

#include "contents_lines.h"

// One key press of a script, as QTest sends it: the key, the modifiers held and the key's text.
struct KeyStroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// The keys of a script. Its steps are separated by ", ": a key combination as Qt writes it
// ("Shift+End", "Ctrl+Z"), a text in double quotes typed key by key, or a text in single quotes
// arriving as one key press (such as an emoji).
QList<KeyStroke> KeyStrokes(const QString& script);

// A place written "line:column", and back.
linkload::TextPlace PlaceOf(const QString& lineColon);
QString Shown(linkload::TextPlace place);

// The contents memo's table of keys, for the memo in its window, for a plain text edit given
// the same keys, and for the memo's control alone. Columns: the text before, the caret's place,
// the keys, the text after, the caret after, the selected text after, and whether a plain text
// edit agrees (false where the memo's own rules apply).
void AddMemoKeyRows();

// The current row of that table, inside a test function run on it.
struct MemoKeyRow {
  QString before, caret, keys, after, caretAfter, selected;
  bool likePlainTextEdit = true;
};
MemoKeyRow FetchMemoKeyRow();

// Whether this platform has every key of a script: Ctrl+K erases to the line's end only where
// Qt binds it so (X11), not on the offscreen platform.
bool KeysBoundHere(const QString& script);
