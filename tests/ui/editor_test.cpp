/*
 * Runs the object file editor the way a user would and compares its memos, the files on disk, and
 * the boxes and dialogs that were shown. Answers to dialogs are prepared before the click that
 * opens them, because the click returns after the dialogs have closed. The memos fill in reverse:
 * the first name chosen goes to Memo3 and the last to Memo1, while Save asks for Memo1's file
 * first. Most tests replace the dialogs with queued results; saveDialogsAskInTurn operates the
 * real ones from callbacks.
 */
#include <sys/stat.h>

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextCursor>
#include <QWindow>
#include <memory>
#include <optional>

#include "contents_memo.h"
#include "editor_text.h"
#include "full_disk.h"
#include "window_test.h"

namespace {

// Read as raw bytes, so CR LF pairs and NULs reach the comparisons as they are on disk. A failure
// aborts the whole run through qFatal, since QVERIFY cannot be used in a function that returns a
// value.
QByteArray Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

// A memo's text as bytes, lines joined by "\n".
QByteArray Bytes(const QPlainTextEdit* memo) {
  // This goes through the editor's own Latin-1 conversion, while OnScreen looks at the document
  // itself. The explicit size keeps a NUL from cutting the array short.
  const std::string text = latin1::Text(memo);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A memo's text as shown, lines joined by "\n".
QString OnScreen(const QPlainTextEdit* memo) {
  // toRawText is used because toPlainText would turn a no-break space into a plain one, and the
  // "typed Latin-1" row checks exactly that character.
  return memo->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The files of a folder, each as "name=bytes".
QStringList FilesIn(const QString& folder) {
  // Sorted by name so that two listings can be compared directly. Hidden files are included, so a
  // dot file left behind by a save would show up as a difference; subfolders are left out.
  QStringList files;
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
    files << file.fileName() + u'=' + QString::fromLatin1(Read(file.filePath()));
  }
  return files;
}

// Returns 0 when the file cannot be examined. No row expects mode 0, so a failed stat cannot pass
// for a match.
unsigned Mode(const QString& path) {
  // The word struct is needed here because a function named stat exists as well.
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  // The mask drops the file type bits and keeps the permissions together with the set-user-ID,
  // set-group-ID and sticky bits.
  return info.st_mode & 07777;
}

// Lines of 62 characters with lone LF breaks: once the breaks are CR LF, exactly what a memo takes.
QByteArray TextAtCapacity() {
  const QByteArray line = QByteArray(62, 'T') + '\n';
  // The divisor is 64, the length of a line after its LF has become CR LF, and not the 63 bytes a
  // line has here.
  return line.repeated(static_cast<qsizetype>(linkload::kMemoCapacity / (line.size() + 1)));
}

// Expects lone LF breaks: a CR LF already present would become CR CR LF.
QByteArray WithCrLf(QByteArray text) { return text.replace('\n', "\r\n"); }

}  // namespace

// The object file editor: opening three files into the memos, the text as it is loaded, typed
// and saved, the three save dialogs, and how failures leave the files and the window.
class EditorTest : public WindowTest {
  Q_OBJECT

 private slots:
  // The file dialogs remember their folders in Qt's own settings; keep the user's untouched.
  void initTestCase() {
    // When initTestCase fails, Qt Test runs none of the tests, so they cannot go on with the
    // user's real settings.
    QVERIFY(settings.isValid());
    // setPath has no effect on QSettings objects that already exist, so it has to come before the
    // first file dialog.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  }
  // Qt Test calls these slots by name. One ending in _data is not a test itself: it fills the
  // table whose rows are passed, one per run, to the slot with the same stem.
  void editorIsLaidOutAsDesigned();
  void openingFillsTheMemosFirstNameLast();
  void fewerThanThreeNamesLoadWhatIsThere_data();
  void fewerThanThreeNamesLoadWhatIsThere();
  void aFileThatCannotBeLoadedLeavesItsMemo_data();
  void aFileThatCannotBeLoadedLeavesItsMemo();
  void aFileIsSavedBackAsTheMemoHoldsIt_data();
  void aFileIsSavedBackAsTheMemoHoldsIt();
  void textOutsideLatin1BecomesQuestionMarks_data();
  void textOutsideLatin1BecomesQuestionMarks();

  void saveWritesEachConfirmedFile_data();
  void saveWritesEachConfirmedFile();
  void saveDialogsAskInTurn();
  void aFailedWriteEndsTheSave_data();
  void aFailedWriteEndsTheSave();
  void aSavedFileKeepsItsPermissions_data();
  void aSavedFileKeepsItsPermissions();

  void menuShortcutsActInTheEditor_data();
  void menuShortcutsActInTheEditor();
  void savedEditsReachTheLinkOnlyWhenLoaded();
  void theCloseBoxOnlyHides();

 private:
  // A name in the test's folder; an empty name or a full path stays as it is.
  QString Path(const QString& name) const {
    // The empty name has to survive because Save uses it to cancel a dialog; joined to the folder
    // it would become a real path. QDir::filePath returns absolute names unchanged, which lets
    // aFailedWriteEndsTheSave pass a full path.
    return name.isEmpty() ? name : QDir(program->folder.path()).filePath(name);
  }
  // Memo1, Memo2, Memo3.
  QStringList Memos() {
    // Latin-1 maps each byte to the character of the same value, so nothing is lost by comparing
    // the memos as strings.
    return {QString::fromLatin1(Bytes(form3().Memo1())),
            QString::fromLatin1(Bytes(form3().Memo2())),
            QString::fromLatin1(Bytes(form3().Memo3()))};
  }
  // Edit Object Files with these names chosen; a failure box is answered.
  void Open(const QStringList& names) {
    // Both answers must be in place before N1Click, which runs the dialog and any failure box to
    // their end before it returns.
    file_dialogs::SetNextOpenResult(names);
    boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
    form1().N1Click();
  }
  // Save with these files confirmed in the dialogs one after the other (a name in the test's
  // folder; empty cancels); a failure box is answered.
  void Save(const QStringList& names) {
    // One result is queued per dialog, in the order Memo1, Memo2, Memo3. Callers pass three names
    // for each Save, even where the Save is expected to stop early.
    for (const QString& name : names) file_dialogs::SetNextSaveResult(Path(name));
    boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
    form3().Button1Click();
  }
  // The editor open on three files holding "OLD1" (Memo1) to "OLD3" (Memo3), the record of boxes
  // and dialogs emptied.
  void OpenOldFiles() {
    // The names are listed from 3 down to 1 because the first one chosen lands in Memo3.
    Open({program->Write("old3.txt", "OLD3"), program->Write("old2.txt", "OLD2"),
          program->Write("old1.txt", "OLD1")});
    boxes::ResetForTests();
    file_dialogs::ResetForTests();
  }
  // Fills the memos without any file or dialog, so a test that starts here has no earlier file
  // name for the first save dialog to offer.
  void SetMemos(const char* memo1, const char* memo2, const char* memo3) {
    latin1::SetText(form3().Memo1(), memo1);
    latin1::SetText(form3().Memo2(), memo2);
    latin1::SetText(form3().Memo3(), memo3);
  }

  // A member, so that the folder lasts as long as the test object; QTemporaryDir deletes it on
  // destruction.
  QTemporaryDir settings;
};

void EditorTest::editorIsLaidOutAsDesigned() {
  QCOMPARE(form3().windowTitle(), QStringLiteral("Form3"));
  QCOMPARE(form3().size(), QSize(683, 409));
  const struct {
    QWidget* widget;
    QRect place;
    QString caption;
  } components[] = {
      {form3().Label1(), {8, 16, 65, 13}, "Object Code1"},
      {form3().Label2(), {232, 16, 65, 13}, "Object Code2"},
      {form3().Label3(), {456, 16, 65, 13}, "Object Code3"},
      {form3().Memo1(), {8, 40, 217, 297}, "Object Code1"},
      {form3().Memo2(), {232, 40, 217, 297}, "Object Code2"},
      {form3().Memo3(), {456, 40, 217, 297}, "Object Code3"},
      {form3().Button1(), {600, 352, 75, 25}, "&Save"},
  };
  for (const auto& c : components) {
    // Positions must match exactly, but sizes are lower bounds, so a control that grows to fit its
    // font still passes.
    QCOMPARE(c.widget->pos(), c.place.topLeft());
    QVERIFY(c.widget->width() >= c.place.width() && c.widget->height() >= c.place.height());
    // Labels and buttons are compared by their visible text. A memo has no caption, so its
    // accessible name is compared instead, which is what a screen reader announces.
    const QString shown = qobject_cast<QLabel*>(c.widget) ? qobject_cast<QLabel*>(c.widget)->text()
                          : qobject_cast<QPushButton*>(c.widget)
                              ? qobject_cast<QPushButton*>(c.widget)->text()
                              : c.widget->accessibleName();
    QCOMPARE(shown, c.caption);
  }
  for (QPlainTextEdit* memo : {form3().Memo1(), form3().Memo2(), form3().Memo3()}) {
    // This wrapping is only visual: it adds no line breaks to the text that is saved.
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  }
  const QList<QWidget*> tabOrder = {form3().Button1(), form3().Memo1(), form3().Memo2(),
                                    form3().Memo3()};
  QCOMPARE(TabOrderOf(tabOrder), tabOrder);
  form3().show();
  form3().activateWindow();
  // QApplication::focusWidget() is null until one of the program's windows is active, so the wait
  // has to come before the focus check.
  QVERIFY(QTest::qWaitForWindowActive(&form3()));
  QCOMPARE(QApplication::focusWidget(), form3().Button1());
  // saveDialogsAskInTurn shows the effect of the extension: "first" typed into the dialog is saved
  // as first.txt.
  QCOMPARE(form3().SaveDialog1.defaultExtension, QStringLiteral("txt"));
  QCOMPARE(form3().SaveDialog1.filter, QStringLiteral("Text files (*.txt)|*.txt"));
}

void EditorTest::openingFillsTheMemosFirstNameLast() {
  form1().show();
  // a.txt goes to Memo3 and c.txt to Memo1, so Memos() lists them backwards. The CR LF in a.txt
  // counts as one break in the memo.
  Open({program->Write("a.txt", "HA\r\nA"), program->Write("b.txt", "HB"),
        program->Write("c.txt", "HC")});
  QCOMPARE(Memos(), (QStringList{"HC", "HB", "HA\nA"}));
  QVERIFY(form3().isVisible());
  // The editor has to be on screen before the main window is activated, or the second opening
  // would not test an editor that is already showing.
  QVERIFY(QTest::qWaitForWindowExposed(&form3()));

  // Opened again while on screen: all three replaced, and the editor stays behind the main window.
  form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
  Open({program->Write("d.txt", "HD"), program->Write("e.txt", "HE"),
        program->Write("f.txt", "HF")});
  QCOMPARE(Memos(), (QStringList{"HF", "HE", "HD"}));
  QVERIFY(form3().isVisible());
  QCoreApplication::processEvents();  // an activation asked for would arrive here
  QCOMPARE(QApplication::activeWindow(), &form1());
  QVERIFY(boxes::History().empty());
}

// Files are loaded one by one until a name is missing, and the message gives the index that was
// not there. With one name chosen, index 0 fills Memo3 with NEW3, then index 1 fails, so Memo2 and
// Memo1 keep OLD2 and OLD1.
void EditorTest::fewerThanThreeNamesLoadWhatIsThere_data() {
  QTest::addColumn<int>("chosen");
  QTest::addColumn<bool>("open");
  QTest::addColumn<QStringList>("memos");
  QTest::addColumn<QString>("failure");
  QTest::newRow("one, editor hidden")
      << 1 << false << QStringList{"OLD1", "OLD2", "NEW3"} << "List index out of bounds (1)";
  QTest::newRow("one, editor open")
      << 1 << true << QStringList{"OLD1", "OLD2", "NEW3"} << "List index out of bounds (1)";
  QTest::newRow("two, editor hidden")
      << 2 << false << QStringList{"OLD1", "NEW2", "NEW3"} << "List index out of bounds (2)";
  QTest::newRow("two, editor open")
      << 2 << true << QStringList{"OLD1", "NEW2", "NEW3"} << "List index out of bounds (2)";
}

void EditorTest::fewerThanThreeNamesLoadWhatIsThere() {
  QFETCH(int, chosen);
  QFETCH(bool, open);
  QFETCH(QStringList, memos);
  QFETCH(QString, failure);
  OpenOldFiles();
  // OpenOldFiles leaves the editor showing, so the rows for a hidden editor have to hide it first.
  if (!open) form3().hide();
  const QStringList names = {program->Write("new3.txt", "NEW3"),
                             program->Write("new2.txt", "NEW2")};
  Open(names.mid(0, chosen));
  QCOMPARE(Memos(), memos);
  QCOMPARE(Boxes(), QStringList{"ui_editor_test|" + failure});  // under the program's title
  // The failure comes before the editor would be shown: a hidden editor stays hidden, and an open
  // one stays open.
  QCOMPARE(form3().isVisible(), open);
}

// The opening stops at the bad name, and what was loaded before it stays. At position 1, Memo3
// already has NEW3, while Memo2 and Memo1 keep their old text although the third file is good.
void EditorTest::aFileThatCannotBeLoadedLeavesItsMemo_data() {
  QTest::addColumn<QString>("bad");       // a name in the test's folder
  QTest::addColumn<QByteArray>("bytes");  // what it holds, if it is a file
  QTest::addColumn<int>("position");      // among the names chosen
  QTest::addColumn<QStringList>("memos");
  QTest::addColumn<QString>("failure");  // %1: the bad file's path
  const QString cannotOpen = QStringLiteral("Cannot open file %1.");
  const QString tooLarge = QStringLiteral("Text exceeds memo capacity.");
  QTest::newRow("first name missing")
      << "missing.txt" << QByteArray() << 0 << QStringList{"OLD1", "OLD2", "OLD3"} << cannotOpen;
  QTest::newRow("second name a folder")
      << "folder" << QByteArray() << 1 << QStringList{"OLD1", "OLD2", "NEW3"} << cannotOpen;
  QTest::newRow("third name missing")
      << "missing.txt" << QByteArray() << 2 << QStringList{"OLD1", "NEW2", "NEW3"} << cannotOpen;
  QTest::newRow("a byte over capacity")
      << "large.txt" << QByteArray(qsizetype(linkload::kMemoCapacity) + 1, 'T') << 1
      << QStringList{"OLD1", "OLD2", "NEW3"} << tooLarge;
  // On disk each line is a byte shorter than after conversion, so a check of the raw file size
  // would let this one through. Counted with CR LF breaks it is one byte too long.
  QTest::newRow("over capacity once its breaks are CR LF")
      << "large.txt" << TextAtCapacity() + 'T' << 2 << QStringList{"OLD1", "NEW2", "NEW3"}
      << tooLarge;
}

void EditorTest::aFileThatCannotBeLoadedLeavesItsMemo() {
  QFETCH(QString, bad);
  QFETCH(QByteArray, bytes);
  QFETCH(int, position);
  QFETCH(QStringList, memos);
  QFETCH(QString, failure);
  OpenOldFiles();
  form3().hide();
  QVERIFY(QDir(program->folder.path()).mkdir("folder"));
  // Empty bytes mean that no file is written: the name is then either missing or the folder made
  // above.
  const QString badPath = bytes.isEmpty() ? Path(bad) : program->Write(bad, bytes);
  QStringList names = {program->Write("new3.txt", "NEW3"), program->Write("new2.txt", "NEW2"),
                       program->Write("new1.txt", "NEW1")};
  names[position] = badPath;
  Open(names);
  QCOMPARE(Memos(), memos);
  // replace edits in place, hence the copy. The capacity message contains no %1 and passes through
  // unchanged.
  QCOMPARE(Boxes(), QStringList{Failure(QString(failure).replace("%1", badPath))});
  QVERIFY(!form3().isVisible());
}

// CR LF, a lone LF and a lone CR each load as one break, and each break is saved as CR LF. A file
// with other breaks therefore changes on its first save, even if nobody edits it.
void EditorTest::aFileIsSavedBackAsTheMemoHoldsIt_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QByteArray>("memo");  // lines joined by "\n"
  QTest::addColumn<QByteArray>("saved");
  QTest::newRow("CR LF unchanged") << QByteArray("HONE\r\nT01\r\nE") << QByteArray("HONE\nT01\nE")
                                   << QByteArray("HONE\r\nT01\r\nE");
  QTest::newRow("lone LF") << QByteArray("HONE\nT01\nE\n") << QByteArray("HONE\nT01\nE\n")
                           << QByteArray("HONE\r\nT01\r\nE\r\n");
  QTest::newRow("lone CR") << QByteArray("A\rB\r") << QByteArray("A\nB\n")
                           << QByteArray("A\r\nB\r\n");
  // The LF is a break by itself, and the CR after it has no LF following, so it is a second one.
  QTest::newRow("LF CR is two breaks")
      << QByteArray("A\n\rB") << QByteArray("A\n\nB") << QByteArray("A\r\n\r\nB");
  // The length 10 is needed: without it the array would end at the first NUL, and the row would
  // pass without testing one.
  QTest::newRow("first NUL ends the text")
      << QByteArray("A\r\nB\0C\r\n\0D", 10) << QByteArray("A\nB") << QByteArray("A\r\nB");
  QTest::newRow("NUL first") << QByteArray("\0A", 2) << QByteArray() << QByteArray();
  // Blanks, a tab and the byte 0xA0 stand at line ends to show that nothing is trimmed and that
  // 0xA0 does not become a plain space.
  QTest::newRow("bytes above 127") << QByteArray("H\xe9T\xa0 \t\r\n\x80\xff\r\n\xa0")
                                   << QByteArray("H\xe9T\xa0 \t\n\x80\xff\n\xa0")
                                   << QByteArray("H\xe9T\xa0 \t\r\n\x80\xff\r\n\xa0");
  QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
  QTest::newRow("at capacity") << TextAtCapacity() << TextAtCapacity()
                               << WithCrLf(TextAtCapacity());
}

void EditorTest::aFileIsSavedBackAsTheMemoHoldsIt() {
  QFETCH(QByteArray, file);
  QFETCH(QByteArray, memo);
  QFETCH(QByteArray, saved);
  const QString path = program->Write("object.txt", file);
  // The same file is chosen three times, so one row checks the loading of each memo.
  Open({path, path, path});
  QCOMPARE(Bytes(form3().Memo1()), memo);
  QCOMPARE(Bytes(form3().Memo2()), memo);
  QCOMPARE(Bytes(form3().Memo3()), memo);
  // Memo1 is written over the file it was loaded from; the other two dialogs are cancelled.
  Save({"object.txt", "", ""});
  QCOMPARE(Read(path), saved);
  QVERIFY(boxes::History().empty());
}

void EditorTest::textOutsideLatin1BecomesQuestionMarks_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("saved");
  QTest::newRow("typed euro") << "typed"
                              << "x\u20acy" << QByteArray("x?y");
  // All three characters exist in Latin-1, the last being its highest, U+00FF, so each is kept as
  // a single byte.
  QTest::newRow("typed Latin-1") << "typed"
                                 << "\u00e9\u00a0\u00ff" << QByteArray("\xe9\xa0\xff");
  QTest::newRow("typed lines") << "typed"
                               << "AB\nCD" << QByteArray("AB\r\nCD");
  QTest::newRow("typed line break last") << "typed"
                                         << "AB\n"
                                         << QByteArray("AB\r\n");
  QTest::newRow("inserted") << "inserted"
                            << "x\u20acy" << QByteArray("x?y");
  QTest::newRow("pasted lines") << "pasted"
                                << "L1\nL\u20ac2\n"
                                << QByteArray("L1\r\nL?2\r\n");
  // The emoji takes two UTF-16 units in a QString but must give one question mark, not two. U+0100
  // is the first character past Latin-1.
  QTest::newRow("pasted, beyond 16 bits") << "pasted"
                                          << "a\U0001F600b\u0100" << QByteArray("a?b?");
}

void EditorTest::textOutsideLatin1BecomesQuestionMarks() {
  QFETCH(QString, how);
  QFETCH(QString, text);
  QFETCH(QByteArray, saved);
  form3().show();
  QPlainTextEdit* memo = form3().Memo1();
  if (how == "typed") {
    // This loop goes by UTF-16 unit, so a character beyond 16 bits would arrive as two separate
    // halves; such text is pasted instead.
    for (QChar c : text) {
      if (c == u'\n') {
        QTest::keyClick(memo, Qt::Key_Return);
      } else {
        // The memo takes the character from the event's text, so characters without a key code of
        // their own can be sent too.
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  } else if (how == "inserted") {
    memo->insertPlainText(text);
  } else {
    QApplication::clipboard()->setText(text);
    memo->paste();
  }
  // Checked before saving: the question mark must appear in the memo at once and not first in the
  // file. OnScreen is used so that no conversion hides a character that stayed in the document.
  QCOMPARE(OnScreen(memo), QString::fromLatin1(QByteArray(saved).replace("\r\n", "\n")));
  Save({"typed.txt", "", ""});
  QCOMPARE(Read(Path("typed.txt")), saved);
}

void EditorTest::saveWritesEachConfirmedFile_data() {
  QTest::addColumn<QStringList>("confirmed");  // three dialogs to a Save; empty cancels
  QTest::addColumn<QStringList>("offered");
  QTest::addColumn<QStringList>("files");
  // An empty memo is still written when its dialog is confirmed, which leaves an empty c.txt.
  QTest::newRow("all three") << QStringList{"a.txt", "b.txt", "c.txt"}
                             << QStringList{"", "a.txt", "b.txt"}
                             << QStringList{"a.txt=FIRST\r\n1", "b.txt=SECOND", "c.txt="};
  QTest::newRow("only the second") << QStringList{"", "b.txt", ""} << QStringList{"", "", "b.txt"}
                                   << QStringList{"b.txt=SECOND"};
  QTest::newRow("none") << QStringList{"", "", ""} << QStringList{"", "", ""} << QStringList{};
  // The second write replaces the whole file, so only Memo2's text remains.
  QTest::newRow("one file twice") << QStringList{"a.txt", "a.txt", ""}
                                  << QStringList{"", "a.txt", "a.txt"}
                                  << QStringList{"a.txt=SECOND"};
  // The last confirmed name is offered until another replaces it; a cancelled dialog does not
  // clear it, nor does a new Save. Here a.txt is offered in dialogs two to five. The fifth,
  // Memo2's in the second Save, confirms c.txt, which the sixth then offers.
  QTest::newRow("across two Saves") << QStringList{"a.txt", "", "", "", "c.txt", ""}
                                    << QStringList{"", "a.txt", "a.txt", "a.txt", "a.txt", "c.txt"}
                                    << QStringList{"a.txt=FIRST\r\n1", "c.txt=SECOND"};
}

void EditorTest::saveWritesEachConfirmedFile() {
  QFETCH(QStringList, confirmed);
  QFETCH(QStringList, offered);
  QFETCH(QStringList, files);
  SetMemos("FIRST\n1", "SECOND", "");
  // Each group of three names is one Save. The editor is shown again each time because the
  // previous Save hid it, and it must hide even when all three dialogs were cancelled.
  for (qsizetype save = 0; save < confirmed.size(); save += 3) {
    form3().show();
    Save(confirmed.mid(save, 3));
    QVERIFY(!form3().isVisible());
  }
  QStringList offeredPaths;
  for (const QString& name : offered) offeredPaths << Path(name);
  QCOMPARE(file_dialogs::OfferedFileNames(), offeredPaths);
  QCOMPARE(FilesIn(program->folder.path()), files);
  QCOMPARE(Memos(), (QStringList{"FIRST\n1", "SECOND", ""}));
  QVERIFY(boxes::History().empty());
}

// The real dialogs, answered as a user would: each shows its own title and offers the file
// confirmed in the one before; a name without an extension gets ".txt"; an existing file is
// replaced only when the user agrees.
void EditorTest::saveDialogsAskInTurn() {
  SetMemos("ONE", "TWO", "THREE");
  form3().show();
  const QString folder = program->folder.path();
  QStringList seen;  // what each dialog offered under its title, and the questions asked
  // "fileNameEdit" is the object name Qt gives the name box in its own file dialog; a native
  // dialog of the platform has no such child.
  auto nameBox = [](QWidget* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); };
  auto offered = [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    const QString name = dialog ? nameBox(dialog)->text() : QString();
    seen << modal->windowTitle() + u'|' +
                (name.isEmpty() ? name : dialog->directory().filePath(name));
  };
  // Typing needs the name box to have the focus: only then does it deselect the offered file.
  auto type = [&](QWidget* dialog, const QString& name) {
    dialog->activateWindow();
    // A failed QVERIFY leaves just this lambda: the test is marked as failed, but the remaining
    // steps still run.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    nameBox(dialog)->setFocus();
    nameBox(dialog)->clear();
    QTest::keyClicks(nameBox(dialog), name);
  };
  // The question to replace a file opens inside the dialog while Enter is being handled.
  auto pressEnter = [&](QWidget* dialog, std::optional<QMessageBox::StandardButton> replace) {
    if (replace) {
      // Must be registered before the key is sent, since keyClick does not return until the
      // question has been answered.
      WhenModalOpens([&seen, answer = *replace](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Should some other modal open, "no question" is recorded and the comparison at the end
        // fails, instead of a null box being used.
        seen << (box ? box->windowTitle() + u'|' + box->text() : QStringLiteral("no question"));
        if (box) box->button(answer)->click();
      });
    }
    QTest::keyClick(nameBox(dialog), Qt::Key_Return);
  };
  // What the user does in each dialog in turn: a name typed (none when empty), then Enter, and the
  // answer to the question to replace a file when one is expected.
  struct Step {
    QString typed;
    std::optional<QMessageBox::StandardButton> replace;
  };
  const std::vector<std::vector<Step>> dialogs = {
      {{"first", std::nullopt}},
      {{"", QMessageBox::No}, {"second.txt", std::nullopt}},  // first.txt offered: not replaced
      {{"", QMessageBox::Yes}},                               // second.txt offered: replaced
  };
  // Once a dialog has closed, the next one is answered; a dialog still open is cancelled, and so
  // are those still to come.
  std::function<void(QWidget*)> answer;
  std::size_t next = 0;
  // Declared before it is assigned, so that the lambda can hand itself on to the next dialog. It
  // captures locals by reference, which works because the dialogs run inside Button1Click, while
  // this function is still active.
  answer = [&](QWidget* dialog) {
    offered(dialog);
    // Only the first dialog is moved to the test's folder. The later ones must open by themselves
    // in the folder of the file they offer, as the expected paths show.
    if (next == 0) {
      seen << static_cast<QFileDialog*>(dialog)->nameFilters().join(u';');
      static_cast<QFileDialog*>(dialog)->setDirectory(folder);
    }
    for (const Step& step : dialogs[next]) {
      if (!step.typed.isEmpty()) type(dialog, step.typed);
      pressEnter(dialog, step.replace);
    }
    ++next;
    // Two cancels are enough for the worst case, when the first dialog stays open. Without them
    // the following dialogs would wait for an answer and the test would hang.
    if (dialog->isVisible()) {
      static_cast<QDialog*>(dialog)->reject();
      file_dialogs::SetNextSaveResult({});
      file_dialogs::SetNextSaveResult({});
    } else if (next < dialogs.size()) {
      // The next dialog opens within the same Button1Click, so its callback has to be registered
      // from here.
      WhenModalOpens(answer);
    }
  };
  WhenModalOpens(answer);
  form3().Button1Click();

  QCOMPARE(seen,
           (QStringList{
               "Saving First Object File|",
               "Text files (*.txt)",
               "Saving Second Object File|" + folder + "/first.txt",
               "Saving Second Object File|first.txt already exists.\nDo you want to replace it?",
               "Saving Third Object File|" + folder + "/second.txt",
               "Saving Third Object File|second.txt already exists.\nDo you want to replace it?",
           }));
  // second.txt first received TWO from the second dialog and was then replaced by THREE. first.txt
  // still holds ONE because the question about it was answered with No.
  QCOMPARE(FilesIn(folder), (QStringList{"first.txt=ONE", "second.txt=THREE"}));
  QCOMPARE(file_dialogs::OfferedFileNames(),
           (QStringList{"", folder + "/first.txt", folder + "/second.txt"}));
  QVERIFY(!form3().isVisible());
  QVERIFY(boxes::History().empty());
}

void EditorTest::aFailedWriteEndsTheSave_data() {
  QTest::addColumn<QString>("target");  // %1: the test's folder
  QTest::addColumn<bool>("writeFallsShort");
  QTest::addColumn<QString>("failure");  // %1: the target's path
  const QString cannotCreate = QStringLiteral("Cannot create file %1.");
  QTest::newRow("folder is a file") << "%1/plain.txt/second.txt" << false << cannotCreate;
  QTest::newRow("folder missing") << "%1/missing/second.txt" << false << cannotCreate;
  // The proc file system refuses new files even to root, so this row also fails as expected when
  // the tests run with full rights.
  QTest::newRow("folder of the kernel") << "/proc/second.txt" << false << cannotCreate;
  QTest::newRow("write falls short") << "%1/old.txt" << true << "Stream write error.";
}

void EditorTest::aFailedWriteEndsTheSave() {
  QFETCH(QString, target);
  QFETCH(bool, writeFallsShort);
  QFETCH(QString, failure);
  program->Write("plain.txt", "PLAIN");
  program->Write("old.txt", "OLD");
  // Names and contents are both recorded, so the later comparison catches a damaged old.txt as
  // well as a partial or temporary file left in the folder.
  const QStringList before = FilesIn(program->folder.path());
  const QString path = QString(target).replace("%1", program->folder.path());
  SetMemos("ONE", "SECOND LINE\nAND MORE", "THREE");
  form3().show();
  {
    std::optional<FullDisk> limit;
    if (writeFallsShort) limit.emplace(4);
    // The first dialog is cancelled, so the write that fails is Memo2's. third.txt is queued but
    // must stay unused.
    Save({"", path, "third.txt"});
  }
  QCOMPARE(Boxes(), QStringList{Failure(QString(failure).replace("%1", path))});
  QCOMPARE(FilesIn(program->folder.path()), before);
  QVERIFY(!QFileInfo::exists("/proc/second.txt"));
  QCOMPARE(Memos(), (QStringList{"ONE", "SECOND LINE\nAND MORE", "THREE"}));
  QCOMPARE(file_dialogs::OfferedFileNames(), (QStringList{"", ""}));  // the third never asked
  // A successful Save hides the editor; after a failure it stays open with its text, so the user
  // can try another place.
  QVERIFY(form3().isVisible());
}

// 0644, which a new file usually gets under the common umask 022, is not in the table: it could
// match even if the old permissions had been lost.
void EditorTest::aSavedFileKeepsItsPermissions_data() {
  QTest::addColumn<unsigned>("mode");
  QTest::newRow("0640") << 0640u;
  QTest::newRow("0600") << 0600u;
  QTest::newRow("0755") << 0755u;
}

void EditorTest::aSavedFileKeepsItsPermissions() {
  QFETCH(unsigned, mode);
  const QString path = program->Write("kept.txt", "OLD");
  // chmod ignores the umask, so the file has exactly the row's mode before the Save.
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
  SetMemos("NEW", "", "");
  Save({"kept.txt", "", ""});
  QCOMPARE(Read(path), QByteArray("NEW"));
  QCOMPARE(Mode(path), mode);
}

void EditorTest::menuShortcutsActInTheEditor_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("openDialogs");
  QTest::addColumn<QStringList>("boxes");
  QTest::newRow("Ctrl+H shows Help") << int(Qt::Key_H) << 0 << QStringList{kHelp};
  QTest::newRow("Ctrl+L loads files") << int(Qt::Key_L) << 1 << QStringList{kPrompt};
  QTest::newRow("Ctrl+E edits object files") << int(Qt::Key_E) << 1 << QStringList{};
  // A text box would normally handle Ctrl+X and Ctrl+A itself. Here they must leave the text, the
  // selection and the clipboard alone even though the memo has the focus.
  QTest::newRow("Ctrl+X cuts nothing") << int(Qt::Key_X) << 0 << QStringList{};
  QTest::newRow("Ctrl+A selects nothing") << int(Qt::Key_A) << 0 << QStringList{};
}

void EditorTest::menuShortcutsActInTheEditor() {
  QFETCH(int, key);
  QFETCH(int, openDialogs);
  QFETCH(QStringList, boxes);
  SetMemos("", "AB CD", "");
  // Positions 1 to 3 of "AB CD" select "B ". A cut would leave "ACD" and Select All would widen
  // the selection, so either would be noticed below.
  QTextCursor cursor = form3().Memo2()->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(3, QTextCursor::KeepAnchor);
  form3().Memo2()->setTextCursor(cursor);
  // A known text on the clipboard makes a cut or copy of the selection visible.
  QApplication::clipboard()->setText("before");
  form3().show();
  form3().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form3()));
  form3().Memo2()->setFocus();
  QCOMPARE(QApplication::focusWidget(), form3().Memo2());
  file_dialogs::SetNextOpenResult({});  // the dialog, if shown, is cancelled
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);

  QTest::keyClick(form3().Memo2(), Qt::Key(key), Qt::ControlModifier);

  QCOMPARE(int(file_dialogs::OfferedFileNames().size()), openDialogs);
  QCOMPARE(Boxes(), boxes);
  QCOMPARE(Bytes(form3().Memo2()), QByteArray("AB CD"));
  QCOMPARE(form3().Memo2()->textCursor().selectedText(), QStringLiteral("B "));
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
  QVERIFY(form3().isVisible());
}

void EditorTest::savedEditsReachTheLinkOnlyWhenLoaded() {
  QStringList names;
  for (const char* name : {"1-table.txt", "2-sum.txt", "3-main.txt"}) {
    // The examples are copied into the test's folder because the test overwrites one of them.
    names << program->Write(name, Read(ExamplePath(name)));
  }
  auto link = [this] {
    form1().Edit1()->setText("1000");
    form1().BitBtn1Click();
    return Shown(form1().ListBox1()).first() + u'|' + Shown(form1().ListBox3()).first();
  };
  auto screen = [this] {
    // The plus signs bind more tightly than <<, so the five lists are joined first and the memo's
    // text is then appended as one last entry.
    return Shown(form1().ListBox1()) + Shown(form1().ListBox2()) + Shown(form1().ListBox3()) +
               Shown(form1().ListBox4()) + Shown(form1().ListBox9())
           << form1().Memo1()->Text();
  };
  program->LoadFiles(names);
  QCOMPARE(link(), QStringLiteral("MAIN  |1000"));
  const QStringList linked = screen();

  Open(names);
  // 3-main.txt was chosen last and is therefore in Memo1.
  QVERIFY(Bytes(form3().Memo1()).startsWith("HMAIN  000000000040\n"));
  QTextCursor header(form3().Memo1()->document());
  // Positions 1 to 5 cover the four letters MAIN after the H. EDIT has the same length, so the
  // columns after it do not move.
  header.setPosition(1);
  header.setPosition(5, QTextCursor::KeepAnchor);
  header.insertText("EDIT");
  Save({"3-main.txt", "", ""});
  QVERIFY(Read(names[2]).startsWith("HEDIT  000000000040\r\n"));
  // Saving changes only the file: the main window and the records loaded earlier still show the
  // old name until the files are loaded again.
  QCOMPARE(screen(), linked);
  QCOMPARE(std::string(program->form2().Slots().ListBox3.Get(0)),
           std::string("HMAIN  000000000040"));

  program->LoadFiles(names);
  QCOMPARE(std::string(program->form2().Slots().ListBox3.Get(0)),
           std::string("HEDIT  000000000040"));
  QCOMPARE(link(), QStringLiteral("EDIT  |1000"));
  // The two prompts come from the two LoadFiles calls; linking, opening the editor and saving add
  // no box.
  QCOMPARE(Boxes(), (QStringList{kPrompt, kPrompt}));
}

void EditorTest::theCloseBoxOnlyHides() {
  form1().show();
  // Watches the main window, because closing the editor must not ask the whole program to close.
  QSignalSpy closing(&form1(), &TForm1::closeRequested);
  OpenOldFiles();
  QVERIFY(QTest::qWaitForWindowExposed(&form3()));
  // QPointer becomes null if the window is deleted, so the check below tells a hidden editor from
  // a destroyed one.
  QPointer<TForm3> editor(&form3());
  QVERIFY(form3().windowHandle()->close());  // as the window system's close box does
  QVERIFY(editor);
  QVERIFY(!form3().isVisible());
  QCOMPARE(closing.count(), 0);
  QVERIFY(form1().isVisible());
  QCOMPARE(Memos(), (QStringList{"OLD1", "OLD2", "OLD3"}));
}

// Supplies main() with a QApplication. The .moc file has to be included below because the Q_OBJECT
// class is defined in a .cpp file and not in a header.
QTEST_MAIN(EditorTest)
#include "editor_test.moc"
