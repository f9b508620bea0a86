/*
 * Describes memo editing as a Qt Test table, where a row gives a starting text and caret, a script
 * of keys, and the text, caret and selection expected after it. AddMemoKeyRows fills the table
 * from a test's data function, and FetchMemoKeyRow reads the current row back inside the test
 * itself. The test then turns the row's strings into values: KeyStrokes parses the script, PlaceOf
 * the caret, and Shown writes the resulting caret in the table's own notation for comparison.
 * KeysBoundHere lets a test skip a row whose key the platform lacks. The columns' names, types and
 * order tie the filling and the fetching together, so they have to change together.
 */
#include "memo_key_table.h"

#include <QKeySequence>
#include <QTest>

// Reads a script of steps separated by a comma and a blank, in three forms: "AB" in double quotes
// is one stroke for each character, 'AB' in single quotes is one stroke carrying the whole text,
// and anything else is a key's name such as Ctrl+Shift+Left. The split comes before the quotes are
// looked at, so quoted text cannot itself hold a comma followed by a blank. An empty script gives
// no strokes.
QList<KeyStroke> KeyStrokes(const QString& script) {
  QList<KeyStroke> strokes;
  for (const QString& step : script.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
    if (step.startsWith(u'"')) {
      for (QChar c : step.mid(1, step.size() - 2)) {
        // Double quotes are for ASCII text: a character outside Latin-1 turns into 0 here, so such
        // text has to be written in single quotes.
        const char ascii = c.toLatin1();
        // Capitals come without Shift: "A" gives the key A, no modifier and the text "A", so the
        // case is carried by the text alone.
        strokes.append(
            {QTest::asciiToKey(ascii), Qt::NoModifier, QString(QChar::fromLatin1(ascii))});
      }
    } else if (step.startsWith(u'\'')) {
      // The text reaches the memo in a single event with no known key, so a handler can take it
      // only from the event's text. This form also keeps characters beyond ASCII away from
      // asciiToKey.
      strokes.append({Qt::Key_unknown, Qt::NoModifier, step.mid(1, step.size() - 2)});
    } else {
      // PortableText reads the key names the same way in every locale. Only the first combination
      // of the sequence is used, so a step names one key press.
      const QKeyCombination key = QKeySequence::fromString(step, QKeySequence::PortableText)[0];
      // The text is worked out from the key without its modifiers, so Ctrl+K carries the same text
      // as a plain K would. Whoever handles the stroke must look at the modifiers before typing
      // its text.
      const char ascii = QTest::keyToAscii(key.key());
      // A key with no character gets an empty text, not a string holding one null character, which
      // would count as something to type.
      strokes.append({key.key(), key.keyboardModifiers(),
                      ascii ? QString(QChar::fromLatin1(ascii)) : QString()});
    }
  }
  return strokes;
}

// Looks for Ctrl+K only, because Qt binds that key to erasing to the line's end on some platforms
// and not on others. A script without it counts as bound, and a new row with another
// platform-dependent key needs its own check here.
bool KeysBoundHere(const QString& script) {
  return !script.contains(QStringLiteral("Ctrl+K")) ||
         QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine)
             .contains(QKeySequence(Qt::ControlModifier | Qt::Key_K));
}

// Reads a place written as line:column, both counted from 0, so "1:2" is the third column of the
// second line. The colon is required, since both parts are read without a check.
linkload::TextPlace PlaceOf(const QString& lineColon) {
  const QStringList parts = lineColon.split(u':');
  return {parts[0].toInt(), parts[1].toInt()};
}

// The reverse of PlaceOf. Comparing places as strings makes a failed check print them as the table
// writes them, such as 0:2.
QString Shown(linkload::TextPlace place) {
  return QString::number(place.line) + u':' + QString::number(place.column);
}

// Works only while a row of the table is current, that is, inside a test whose data function
// called AddMemoKeyRows. QFETCH finds a column by the variable's name and type, so renaming a
// variable here means renaming its column too. The returned order is also the one in which a test
// unpacks the row.
MemoKeyRow FetchMemoKeyRow() {
  QFETCH(QString, before);
  QFETCH(QString, caret);
  QFETCH(QString, keys);
  QFETCH(QString, after);
  QFETCH(QString, caretAfter);
  QFETCH(QString, selected);
  QFETCH(bool, likePlainTextEdit);
  return {before, caret, keys, after, caretAfter, selected, likePlainTextEdit};
}

// Columns have to be declared before the first row, and a row streams its values in the order of
// the columns. Plain literals are decoded as UTF-8 into QString, which is why the Latin-1 rows
// spell their characters as UTF-8 bytes.
void AddMemoKeyRows() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("caret");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("caretAfter");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<bool>("likePlainTextEdit");  // false where the memo's own rules apply
  QTest::newRow("typing") << " "
                          << "0:0"
                          << "\"AB\""
                          << "AB "
                          << "0:2"
                          << "" << true;
  QTest::newRow("Return splits a line") << "abcd"
                                        << "0:2"
                                        << "Return"
                                        << "ab\ncd"
                                        << "1:0"
                                        << "" << true;
  // A plain text edit puts a line separator inside its block for this key, while the memo starts a
  // new line just as it does for Return.
  QTest::newRow("Shift+Return breaks the line too") << "ab"
                                                    << "0:1"
                                                    << "Shift+Return"
                                                    << "a\nb"
                                                    << "1:0"
                                                    << "" << false;
  QTest::newRow("Backspace joins lines") << "ab\ncd"
                                         << "1:0"
                                         << "Backspace"
                                         << "abcd"
                                         << "0:2"
                                         << "" << true;
  QTest::newRow("Backspace in a line") << "abc"
                                       << "0:2"
                                       << "Backspace, Backspace"
                                       << "c"
                                       << "0:0"
                                       << "" << true;
  QTest::newRow("Delete joins lines") << "ab\ncd"
                                      << "0:2"
                                      << "Delete"
                                      << "abcd"
                                      << "0:2"
                                      << "" << true;
  QTest::newRow("Backspace at the start does nothing") << "ab"
                                                       << "0:0"
                                                       << "Backspace"
                                                       << "ab"
                                                       << "0:0"
                                                       << "" << true;
  QTest::newRow("Delete at the end does nothing") << "ab"
                                                  << "0:2"
                                                  << "Delete"
                                                  << "ab"
                                                  << "0:2"
                                                  << "" << true;
  QTest::newRow("typing replaces the selection") << "abcd"
                                                 << "0:1"
                                                 << "Shift+Right, Shift+Right, \"X\""
                                                 << "aXd"
                                                 << "0:2"
                                                 << "" << true;
  // The selection stops at column 7, before the line break, so neither the break nor the x below
  // is part of it.
  QTest::newRow("Shift+End selects to the end") << "abc def\nx"
                                                << "0:4"
                                                << "Shift+End"
                                                << "abc def\nx"
                                                << "0:7"
                                                << "def" << true;
  // The selection runs from 0:1 to 1:1 and holds "bc", the break and "d". Erasing it joins what
  // remains, "a" and "ef".
  QTest::newRow("Shift+Down selects across lines") << "abc\ndef"
                                                   << "0:1"
                                                   << "Shift+Down, Delete"
                                                   << "aef"
                                                   << "0:1"
                                                   << "" << true;
  // With columns 1 to 3 selected, Left goes to 1, the selection's start. Moving one column back
  // from the caret at 3 would give "abXcd" instead.
  QTest::newRow("Left ends a selection at its start") << "abcd"
                                                      << "0:1"
                                                      << "Shift+Right, Shift+Right, Left, \"X\""
                                                      << "aXbcd"
                                                      << "0:2"
                                                      << "" << true;
  // The caret is at 1 and the anchor at 3, so Right must go to 3 and not one step on to 2. The
  // typed X shows where it landed.
  QTest::newRow("Right ends a selection at its end") << "abcd"
                                                     << "0:3"
                                                     << "Shift+Left, Shift+Left, Right, \"X\""
                                                     << "abcXd"
                                                     << "0:4"
                                                     << "" << true;
  QTest::newRow("Right crosses into the next line") << "ab\ncd"
                                                    << "0:2"
                                                    << "Right, \"X\""
                                                    << "ab\nXcd"
                                                    << "1:1"
                                                    << "" << true;
  // Words start at 0, 4 and 9, so two moves end at 9, past both blanks. The typed bar marks the
  // spot and takes the caret on to 10.
  QTest::newRow("Ctrl+Right goes to the next word") << "one two  three"
                                                    << "0:0"
                                                    << "Ctrl+Right, Ctrl+Right, \"|\""
                                                    << "one two  |three"
                                                    << "0:10"
                                                    << "" << true;
  QTest::newRow("Ctrl+Left goes to the word's start") << "one two"
                                                      << "0:7"
                                                      << "Ctrl+Left, \"|\""
                                                      << "one |two"
                                                      << "0:5"
                                                      << "" << true;
  QTest::newRow("Ctrl+Shift+Left selects a word") << "one two"
                                                  << "0:7"
                                                  << "Ctrl+Shift+Left"
                                                  << "one two"
                                                  << "0:4"
                                                  << "two" << true;
  // Only the word goes and the blank before it stays, whereas Ctrl+Delete in the next row takes
  // the blank after the word as well.
  QTest::newRow("Ctrl+Backspace erases a word") << "one two"
                                                << "0:7"
                                                << "Ctrl+Backspace"
                                                << "one "
                                                << "0:4"
                                                << "" << true;
  QTest::newRow("Ctrl+Delete erases to the next word") << "one two"
                                                       << "0:0"
                                                       << "Ctrl+Delete"
                                                       << "two"
                                                       << "0:0"
                                                       << "" << true;
  // The short middle line holds the caret at column 2, but the wanted position is remembered, so
  // the second Down returns to column 4. Forgetting it would put the bar after "ab" in the last
  // line.
  QTest::newRow("Down keeps the column") << "abcdef\nab\nabcdef"
                                         << "0:4"
                                         << "Down, Down, \"|\""
                                         << "abcdef\nab\nabcd|ef"
                                         << "2:5"
                                         << "" << true;
  QTest::newRow("Up keeps the column") << "abcdef\nabcdef"
                                       << "1:3"
                                       << "Up, \"|\""
                                       << "abc|def\nabcdef"
                                       << "0:4"
                                       << "" << true;
  QTest::newRow("Home and End") << "abc"
                                << "0:1"
                                << "End, \"X\", Home, \"Y\""
                                << "YabcX"
                                << "0:1"
                                << "" << true;
  QTest::newRow("Ctrl+Home and Ctrl+End") << "ab\ncd"
                                          << "0:1"
                                          << "Ctrl+End, \"X\", Ctrl+Home, \"Y\""
                                          << "Yab\ncdX"
                                          << "0:1"
                                          << "" << true;
  QTest::newRow("Ctrl+Shift+End selects to the end of the text") << "ab\ncd"
                                                                 << "0:1"
                                                                 << "Ctrl+Shift+End"
                                                                 << "ab\ncd"
                                                                 << "1:2"
                                                                 << "b\ncd" << true;
  // Each line holds its own number, so X26 shows that the caret moved by 26 lines. That is the
  // page the test's geometry reports, and another page size would need another expected text.
  QTest::newRow("PgDown moves a page")
      << "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24"
         "\n25\n26\n27\n28\n29\n30"
      << "0:0"
      << "PgDown, \"X\""
      << "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24"
         "\n25\nX26\n27\n28\n29\n30"
      << "26:1"
      << "" << false;
  QTest::newRow("PgUp from the first page keeps the column") << "ab\ncd"
                                                             << "1:1"
                                                             << "PgUp"
                                                             << "ab\ncd"
                                                             << "0:1"
                                                             << "" << false;
  QTest::newRow("Ctrl+Z undoes the typing at once") << " "
                                                    << "0:0"
                                                    << "\"abc\", Ctrl+Z"
                                                    << " "
                                                    << "0:0"
                                                    << "" << true;
  // False here because Qt's standard redo key differs by platform, and Ctrl+Y is not it
  // everywhere. The next row reaches the same result with Ctrl+Shift+Z.
  QTest::newRow("Ctrl+Y redoes") << " "
                                 << "0:0"
                                 << "\"abc\", Ctrl+Z, Ctrl+Y"
                                 << "abc "
                                 << "0:3"
                                 << "" << false;
  QTest::newRow("Ctrl+Shift+Z redoes") << " "
                                       << "0:0"
                                       << "\"abc\", Ctrl+Z, Ctrl+Shift+Z"
                                       << "abc "
                                       << "0:3"
                                       << "" << true;
  // Return and Backspace are separate steps, so one undo takes back the Backspace alone and the
  // new line stays.
  QTest::newRow("undo goes back edit by edit") << "ab"
                                               << "0:2"
                                               << "Return, Backspace, Ctrl+Z"
                                               << "ab\n"
                                               << "1:0"
                                               << "" << true;
  // Undo puts the caret at the end of the restored text, column 3, and does not select that text
  // again.
  QTest::newRow("undo brings back a deleted selection")
      << "abcd"
      << "0:1"
      << "Shift+Right, Shift+Right, Delete, Ctrl+Z"
      << "abcd"
      << "0:3"
      << "" << true;
  QTest::newRow("Backspaces in a row are one undo step")
      << "abcdef"
      << "0:6"
      << "Backspace, Backspace, Backspace, Ctrl+Z"
      << "abcdef"
      << "0:6"
      << "" << true;
  // The keys erase d, e and then c, leaving "abf". Undo restores all three as one piece, with the
  // caret at its end, column 5, not at column 3 where the erasing began.
  QTest::newRow("Deletes and Backspaces side by side are one undo step")
      << "abcdef"
      << "0:3"
      << "Delete, Delete, Backspace, Ctrl+Z"
      << "abcdef"
      << "0:5"
      << "" << true;
  // The three keys erase c, the break and b. Undo brings back only b, giving "abd", because
  // erasing the break does not merge with the erasing after it.
  QTest::newRow("an erased line break is an undo step of its own")
      << "ab\ncd"
      << "1:1"
      << "Backspace, Backspace, Backspace, Ctrl+Z"
      << "abd"
      << "0:2"
      << "" << true;
  // Undo gives back y and z but leaves the typing in place. If the erasing had joined the typing's
  // step, the text would return to "ab".
  QTest::newRow("erasing what was typed is a step apart from the typing")
      << "ab"
      << "0:2"
      << "\"xyz\", Backspace, Backspace, Ctrl+Z"
      << "abxyz"
      << "0:5"
      << "" << true;
  // The first key erases f, and the move to column 4 makes the second erase d. Undo restores d
  // alone, so f stays erased.
  QTest::newRow("Backspace after a move starts a new undo step")
      << "abcdef"
      << "0:6"
      << "Backspace, Left, Backspace, Ctrl+Z"
      << "abcde"
      << "0:4"
      << "" << true;
  // What counts is where the next character goes, not whether the caret moved between. Since y
  // lands right after x, both are one step and a single undo removes them.
  QTest::newRow("typing goes on after a move back to where it stopped")
      << "ab"
      << "0:2"
      << "\"x\", Left, Right, \"y\", Ctrl+Z"
      << "ab"
      << "0:2"
      << "" << true;
  // Delete erases the typed x and Backspace the b that was there before. Though they touch, undo
  // restores only b; merged, they would give "abx" in the first line. Compare the row where
  // Deletes and Backspaces merge within text that came in together.
  QTest::newRow("characters that came in apart are erased in steps apart")
      << "ab\ncd"
      << "0:2"
      << "\"x\", Left, Delete, Backspace, Ctrl+Z"
      << "ab\ncd"
      << "0:2"
      << "" << true;
  QTest::newRow("Ctrl+K erases to the line's end") << "abc def\nx"
                                                   << "0:4"
                                                   << "Ctrl+K"
                                                   << "abc \nx"
                                                   << "0:4"
                                                   << "" << true;
  // The line break is never taken, so unlike Delete at the same place this key does not join the
  // lines.
  QTest::newRow("Ctrl+K at a line's end does nothing") << "ab\ncd"
                                                       << "0:2"
                                                       << "Ctrl+K"
                                                       << "ab\ncd"
                                                       << "0:2"
                                                       << "" << true;
  // The anchor is at 4 and the caret at 2. Erasing starts from the anchor, so "ef" goes, the
  // selected "cd" survives and the selection ends.
  QTest::newRow("Ctrl+K erases from the selection's anchor to the line's end")
      << "abcdef\nx"
      << "0:4"
      << "Shift+Left, Shift+Left, Ctrl+K"
      << "abcd\nx"
      << "0:4"
      << "" << true;
  QTest::newRow("PgDown on the last page keeps the column") << "abc\ndef"
                                                            << "0:1"
                                                            << "PgDown, \"X\""
                                                            << "abc\ndXef"
                                                            << "1:2"
                                                            << "" << true;
  // Typing d after the undo drops the undone c for good, so the redo key finds nothing and the
  // text stays "abd".
  QTest::newRow("a new edit ends redo") << "ab"
                                        << "0:2"
                                        << "\"c\", Ctrl+Z, \"d\", Ctrl+Shift+Z"
                                        << "abd"
                                        << "0:3"
                                        << "" << true;
  // Copying keeps the selection, so End is needed to drop it. Without that step the paste would
  // replace "ab" with itself.
  QTest::newRow("copy and paste") << "abc"
                                  << "0:0"
                                  << "Shift+Right, Shift+Right, Ctrl+C, End, Ctrl+V"
                                  << "abcab"
                                  << "0:5"
                                  << "" << true;
  QTest::newRow("Shift+Delete cuts") << "abc"
                                     << "0:0"
                                     << "Shift+Right, Shift+Delete, End, Ctrl+V"
                                     << "bca"
                                     << "0:3"
                                     << "" << true;
  // The control's test skips this row by comparing its name, so renaming the row here means
  // changing the name there too.
  QTest::newRow("Ctrl+X and Ctrl+A do nothing") << "abc"
                                                << "0:1"
                                                << "Shift+Right, Ctrl+X, Ctrl+A"
                                                << "abc"
                                                << "0:2"
                                                << "b" << false;
  // Both characters arrive in one event, so the caret has to advance by two, from 1 to 3. The
  // second is U+00FF, the last character of Latin-1.
  QTest::newRow("Latin-1 is typed as it is") << " "
                                             << "0:1"
                                             << "'\xc3\xa9\xc3\xbf'"
                                             << " \xc3\xa9\xc3\xbf"
                                             << "0:3"
                                             << "" << false;
  // The second character takes two UTF-16 units but must become a single question mark. Converting
  // unit by unit would give three marks and a caret at 4.
  QTest::newRow("outside Latin-1 becomes ?") << " "
                                             << "0:1"
                                             << "'\xe2\x82\xac', '\xf0\x9f\x98\x80'"
                                             << " ??"
                                             << "0:3"
                                             << "" << false;
  QTest::newRow("Escape types nothing") << "ab"
                                        << "0:1"
                                        << "Escape"
                                        << "ab"
                                        << "0:1"
                                        << "" << true;
}
