/*
 * Checks the main window from its layout and icons through loading, linking and the ways the
 * program ends, and looks at the holder window's slots where loaded files land. Tests call the
 * window's click handlers directly and read the results back from the widgets, the session state
 * and the record of boxes. A box or dialog is either answered in advance, through SetNextAnswer()
 * or SetNextOpenResult(), or really opened and operated by a WhenModalOpens() callback. Both must
 * be set up before the handler is called, because a modal box holds the handler until it is
 * closed.
 */
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>

#include "contents_memo.h"
#include "go_glyph.h"
#include "main_window_components.h"
#include "window_test.h"

namespace {

// Gives a list with one string of count hyphens, not count strings, so that it can be joined with
// + to the expected rows of a column as the single separator row between two sections.
QStringList Hyphens(int count) { return {QString(count, u'-')}; }

}  // namespace

class MainWindowTest : public WindowTest {
  Q_OBJECT

 private slots:
  void componentsStandAtTheirPlaces_data();
  void componentsStandAtTheirPlaces();
  void everyComponentOfTheTableIsBuilt();
  void windowStartsAsDesigned();
  void tabOrderFollowsTheDesign();
  void goGlyphHasItsTwoCells();
  void goIconShowsACellForEachMode_data();
  void goIconShowsACellForEachMode();
  void programIconHasItsFourSizes();
  void menuShowsCaptionsAndShortcuts();

  void loadFilesFillsTheSlots_data();
  void loadFilesFillsTheSlots();
  void theHolderWindowShowsItsListBoxesWhenShown();
  void loadFilesEmptiesTheDisplayEvenWhenCancelled();
  void theRealOpenDialogOffersTheFilesAsSet();
  void bytesAreShownOneToOneCharacter();

  void goRejectsABadLoadAddress_data();
  void goRejectsABadLoadAddress();
  void goLinksTheExamples();
  void aRunWorksOnTheMemoAsTheUserLeftIt();
  void failureBoxShowsTheMessageUnderTheApplicationTitle();

  void duplicateAnsweredOkEndsTheProgramAfterTheRun();
  void duplicateClosedThroughTheTitleBarGoesOn();
  void helpAndAboutInform();
  void exitAndTheCloseBoxEndTheProgram();
  void theBoxesForgetTheClosingOfAProgramThatIsGone();
  void theProgramEndsOnceBackInTheEventLoop_data();
  void theProgramEndsOnceBackInTheEventLoop();
};

void MainWindowTest::componentsStandAtTheirPlaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<QString>("accessibleName");
  QTest::newRow("Edit1") << "Edit1" << QRect(120, 16, 73, 21) << "Program Load Address";
  QTest::newRow("ListBox1") << "ListBox1" << QRect(8, 80, 57, 265) << "Control Section";
  QTest::newRow("ListBox2") << "ListBox2" << QRect(72, 80, 57, 265) << "Symbol Name";
  QTest::newRow("ListBox3") << "ListBox3" << QRect(136, 80, 41, 265) << "Address";
  QTest::newRow("ListBox4") << "ListBox4" << QRect(184, 80, 41, 265) << "Length";
  QTest::newRow("BitBtn1") << "BitBtn1" << QRect(136, 392, 73, 25) << "GO!";
  QTest::newRow("Shape3") << "Shape3" << QRect(232, 0, 5, 441) << "";
  QTest::newRow("Shape1") << "Shape1" << QRect(248, 32, 65, 5) << "";
  QTest::newRow("Shape2") << "Shape2" << QRect(320, 32, 249, 5) << "";
  QTest::newRow("ListBox9") << "ListBox9" << QRect(264, 80, 41, 345) << "Memory Address";
  QTest::newRow("Memo1") << "Memo1" << QRect(320, 80, 249, 345) << "Contents";
}

void MainWindowTest::componentsStandAtTheirPlaces() {
  QFETCH(QString, name);
  QFETCH(QRect, place);
  QFETCH(QString, accessibleName);
  form1().resize(900, 700);  // components keep their places when the window is resized
  auto* widget = form1().findChild<QWidget*>(name);
  QVERIFY(widget);
  QCOMPARE(widget->geometry(), place);
  QCOMPARE(widget->accessibleName(), accessibleName);
  // The window's table of components holds the same.
  const main_window::Component* row = main_window::Find(qPrintable(name));
  // The row is looked up by the same name as the widget, so the test fails if the window and its
  // table drift apart, even when one of them still matches the numbers above.
  QVERIFY(row);
  QCOMPARE(row->place, place);
  QCOMPARE(QString::fromLatin1(row->accessibleName), accessibleName);
}

// Every row of the table stands in the window as a component of its kind, in the table's order,
// a label at its place, at least its size, showing its caption whole.
void MainWindowTest::everyComponentOfTheTableIsBuilt() {
  // children() returns direct children in the order they were added, and it includes objects that
  // are not widgets. A layout or helper object parented to the central widget would therefore
  // change the count and shift every later comparison.
  const QObjectList built = form1().centralWidget()->children();
  const std::span<const main_window::Component> components = main_window::Components();
  QCOMPARE(built.size(), qsizetype(components.size()));
  for (std::size_t i = 0; i < components.size(); ++i) {
    const main_window::Component& row = components[i];
    auto* widget = qobject_cast<QWidget*>(built[qsizetype(i)]);
    QVERIFY(widget);
    QCOMPARE(widget->objectName(), QString::fromLatin1(row.name));
    // The switch sets the class name for each kind; inherits() then compares it by name and
    // accepts derived classes, so a ListBox built on QListView passes as a ColumnList.
    const char* expectedClass = nullptr;
    switch (row.kind) {
      case main_window::Kind::Label:
        expectedClass = "QLabel";
        QCOMPARE(widget->pos(), row.place.topLeft());
        // Only a minimum size is asked of a label: the font in use may need more room than the
        // table gives, and the caption may not be cut.
        QVERIFY(widget->width() >= row.place.width() && widget->height() >= row.place.height());
        QCOMPARE(static_cast<QLabel*>(widget)->text(), QString::fromLatin1(row.caption));
        break;
      case main_window::Kind::Edit:
        expectedClass = "QLineEdit";
        break;
      case main_window::Kind::ColumnList:
        expectedClass = "QListView";
        break;
      case main_window::Kind::Memo:
        expectedClass = "ContentsMemo";  // the view of the session's contents lines
        break;
      case main_window::Kind::Button:
        expectedClass = "QPushButton";
        QCOMPARE(static_cast<QPushButton*>(widget)->text(), QString::fromLatin1(row.caption));
        break;
      case main_window::Kind::Shape:
        expectedClass = "QFrame";
        break;
    }
    QVERIFY2(widget->inherits(expectedClass), row.name);
  }
}

void MainWindowTest::windowStartsAsDesigned() {
  form1().show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1()));
  QCOMPARE(form1().windowTitle(), QStringLiteral("Form1"));
  QCOMPARE(form1().centralWidget()->size(), QSize(591, 441));
  QCOMPARE(form1().centralWidget()->palette().color(QPalette::Window), QColor(Qt::yellow));
  QCOMPARE(form1().ListBox9()->palette().color(QPalette::Text), QColor(Qt::yellow));
  QCOMPARE(form1().ListBox9()->palette().color(QPalette::Base), QColor(0, 128, 128));
  // At the start the memo holds a single blank, whereas Load Files leaves it with no text at all.
  QCOMPARE(form1().Memo1()->Text(), QStringLiteral(" "));
  QVERIFY(form1().Memo1()->font().bold());
  QVERIFY(form1().Label13()->font().bold());
  QCOMPARE(form1().Label13()->text(), QStringLiteral("EXTERNAL SYMBOL TABLE ENTIRES"));
  QCOMPARE(form1().BitBtn1()->text(), QStringLiteral("GO!"));
  QVERIFY(!form1().BitBtn1()->icon().isNull());
  QVERIFY(!form1().windowIcon().pixmap(48, 48).isNull());
  // Every caption is shown whole, and the address column and the contents lines share a pitch.
  for (QLabel* label : form1().findChildren<QLabel*>()) {
    // A label narrower than its size hint would cut its caption, so a changed font or caption
    // shows up here.
    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
  }
  form1().Memo1()->SetText("one\ntwo\nthree");  // lines the user adds keep the pitch too
  // The pitch is measured between the second and third lines, tops 13 pixels apart, the same
  // distance as between rows of ListBox9. With any other pitch the contents lines would slide away
  // from their addresses further down.
  const int third = form1().Memo1()->PlaceRect({2, 0}).top();
  QCOMPARE(third - form1().Memo1()->PlaceRect({1, 0}).top(), 13);
  QVERIFY(!program->form2().isVisible());
  QVERIFY(!program->form3().isVisible());
}

void MainWindowTest::goGlyphHasItsTwoCells() {
  // The glyph is one 32 by 16 picture of two 16 by 16 cells, the normal one on the left and the
  // disabled one on the right.
  const QImage glyph = GoGlyphImage();
  QCOMPARE(glyph.size(), QSize(32, 16));
  QCOMPARE(glyph.colorCount(), 16);
  const QColor olive(128, 128, 0);
  QCOMPARE(glyph.pixelColor(0, 15), olive);
  // Collecting the colours in sets checks the palette of each cell without fixing every pixel: a
  // stray colour adds an element and a missing one removes it. The right cell is read at x + 16,
  // so column 0 of it is column 16 of the picture.
  QSet<QRgb> normal, disabled;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      normal.insert(glyph.pixel(x, y));
      disabled.insert(glyph.pixel(x + 16, y));
    }
  }
  QCOMPARE(normal, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0), olive.rgb()}));
  QCOMPARE(disabled, (QSet<QRgb>{qRgb(128, 128, 128), qRgb(255, 255, 255), olive.rgb()}));
  // The olive background is see-through on the button.
  const QImage shown = form1().BitBtn1()->icon().pixmap(16, 16).toImage();
  // The bottom left pixel is background and has to be fully transparent; the one at (0, 1) belongs
  // to the film's band and has to stay opaque.
  QCOMPARE(qAlpha(shown.pixel(0, 15)), 0);
  QCOMPARE(qAlpha(shown.pixel(0, 1)), 255);
}

void MainWindowTest::goIconShowsACellForEachMode_data() {
  // The mode travels as an int and is turned back into a QIcon::Mode when the pixmap is requested.
  QTest::addColumn<int>("mode");
  QTest::addColumn<QColor>("runner");  // a pixel of the running figure
  QTest::addColumn<QColor>("band");    // a pixel of the film's top band
  QTest::newRow("Normal") << int(QIcon::Normal) << QColor(Qt::red) << QColor(Qt::black);
  QTest::newRow("Active") << int(QIcon::Active) << QColor(Qt::red) << QColor(Qt::black);
  QTest::newRow("Disabled") << int(QIcon::Disabled) << QColor(Qt::white) << QColor(128, 128, 128);
}

void MainWindowTest::goIconShowsACellForEachMode() {
  QFETCH(int, mode);
  QFETCH(QColor, runner);
  QFETCH(QColor, band);
  // Asking for exactly 16 by 16 gives the cell unscaled, so the two sample pixels keep their exact
  // colours. Disabled has to come from the cell drawn for it, not from Qt's own greying, which
  // would not give pure white for the runner.
  const QPixmap shown = form1().BitBtn1()->icon().pixmap(QSize(16, 16), QIcon::Mode(mode));
  QCOMPARE(shown.size(), QSize(16, 16));
  QCOMPARE(shown.toImage().pixelColor(4, 4), runner);
  QCOMPARE(shown.toImage().pixelColor(0, 1), band);
}

void MainWindowTest::programIconHasItsFourSizes() {
  const QIcon icon = form1().windowIcon();
  QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
  for (int size : {16, 32, 48, 256}) {
    const QPixmap shown = icon.pixmap(size, size);
    QCOMPARE(shown.size(), QSize(size, size));
    QCOMPARE(qAlpha(shown.toImage().pixel(size / 2, size / 2)), 255);  // the picture, not a blank
  }
  // No picture of 24 by 24 exists, so the icon has to scale one down; a result of 16 by 16 would
  // mean the next smaller picture was taken instead.
  QCOMPARE(icon.pixmap(24, 24).size(), QSize(24, 24));  // between sizes: scaled down to fit
  QVERIFY(!icon.pixmap(QSize(48, 48), QIcon::Disabled).isNull());
}

void MainWindowTest::tabOrderFollowsTheDesign() {
  // BitBtn1 comes between ListBox4 and ListBox9, so the order follows the table and its button
  // first and the memory display after them.
  const QList<QWidget*> expected = {form1().Edit1(),    form1().ListBox1(), form1().ListBox2(),
                                    form1().ListBox3(), form1().ListBox4(), form1().BitBtn1(),
                                    form1().ListBox9(), form1().Memo1()};
  QCOMPARE(TabOrderOf(expected), expected);
  form1().show();
  form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1()));
  // Nothing sets the focus here: once the window is active, the first component in the tab order
  // has to have it already.
  QCOMPARE(QApplication::focusWidget(), form1().Edit1());
}

void MainWindowTest::menuShowsCaptionsAndShortcuts() {
  // The menus are flattened into one list: a menu gives its caption alone, an item gives caption,
  // tab and shortcut, and a separator gives a hyphen. An item without a shortcut therefore ends in
  // a bare tab, which also tells the menu "&Help" from the item "&Help" below it.
  QStringList items;
  for (QAction* menu : form1().menuBar()->actions()) {
    items << menu->text();
    for (QAction* item : menu->menu()->actions()) {
      items << (item->isSeparator() ? QStringLiteral("-")
                                    : item->text() + u'\t' + item->shortcut().toString());
    }
  }
  QCOMPARE(items, (QStringList{"&Program", "&Load Files\tCtrl+L", "&Edit Object Files\tCtrl+E", "-",
                               "&Exit\t", "-", "&Hexadecimal Fields\t", "&Relocate and Link\t", "-",
                               "Link &Trace\t", "&Step\tF8", "Run to E&nd\tF9", "Sto&p Stepping\t",
                               "&Help", "&Help\tCtrl+H", "-", "&About\t"}));
}

void MainWindowTest::loadFilesFillsTheSlots_data() {
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QStringList>(
      "expectedSlots");  // what ListBox1..3 hold afterwards, first line each
  QTest::addColumn<QStringList>("boxes");
  QTest::newRow("three") << 3 << QStringList{"HFIRST", "HSECOND", "HTHIRD"} << QStringList{kPrompt};
  QTest::newRow("more than three")
      << 4 << QStringList{"HFIRST", "HSECOND", "HTHIRD"} << QStringList{kPrompt};
  // With two files the third lookup, index 2, fails after two slots have been filled. The third
  // slot keeps its old content, and the failure box appears in place of the prompt.
  QTest::newRow("two") << 2 << QStringList{"HFIRST", "HSECOND", "HOLD3"}
                       << QStringList{Failure("List index out of bounds (2)")};
  QTest::newRow("one") << 1 << QStringList{"HFIRST", "HOLD2", "HOLD3"}
                       << QStringList{Failure("List index out of bounds (1)")};
}

void MainWindowTest::loadFilesFillsTheSlots() {
  QFETCH(int, chosen);
  QFETCH(QStringList, expectedSlots);
  QFETCH(QStringList, boxes);
  // Each slot first gets a line of its own, so a slot that the load under test does not reach can
  // be recognised by its HOLD text.
  program->LoadFiles({program->Write("o1", "HOLD1\n"), program->Write("o2", "HOLD2\n"),
                      program->Write("o3", "HOLD3\n")});
  // The files end their first line in different ways, with CR LF, with LF or with nothing, and in
  // each case the slot has to hold the line without its ending.
  const QStringList names = {
      program->Write("1.txt", "HFIRST\r\nD"), program->Write("2.txt", "HSECOND"),
      program->Write("3.txt", "HTHIRD\n"), program->Write("4.txt", "HFOURTH")};
  // The load above has recorded a box of its own; clearing the record leaves only what the load
  // under test shows.
  boxes::ResetForTests();
  // mid(0, chosen) takes the first files of the list, so HFOURTH is offered only in the row with
  // four and has to be ignored there.
  file_dialogs::SetNextOpenResult(names.mid(0, chosen));
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().LoadFile1Click();

  // The contents are read twice, from the slots and from the list boxes that show them, so a view
  // that was not refreshed is noticed too.
  const linkload::ObjectSlots& held = program->form2().Slots();
  QCOMPARE((QStringList{latin1::ToQt(held.ListBox1.Get(0)), latin1::ToQt(held.ListBox2.Get(0)),
                        latin1::ToQt(held.ListBox3.Get(0))}),
           expectedSlots);
  TForm2& holder = program->form2();
  QCOMPARE((QStringList{Shown(holder.ListBox1()).first(), Shown(holder.ListBox2()).first(),
                        Shown(holder.ListBox3()).first()}),
           expectedSlots);
  QCOMPARE(Boxes(), boxes);
}

// The holder window is never shown, so its list boxes are made only when asked for; should it be
// shown all the same, it shows all three at their places with what the slots hold.
void MainWindowTest::theHolderWindowShowsItsListBoxesWhenShown() {
  program->LoadFiles({program->Write("o1", "HONE\n"), program->Write("o2", "HTWO\n"),
                      program->Write("o3", "HTHREE\n")});
  TForm2& holder = program->form2();
  holder.show();
  QVERIFY(QTest::qWaitForWindowExposed(&holder));
  QStringList shown;
  // The list boxes are looked up only after show(), since they need not exist before it.
  for (ListBox* list : holder.findChildren<ListBox*>()) {
    QVERIFY2(list->isVisible(), qPrintable(list->objectName()));
    shown << list->objectName() + ": " + Shown(list).join(',');
  }
  QCOMPARE(shown, (QStringList{"ListBox1: HONE", "ListBox2: HTWO", "ListBox3: HTHREE"}));
  QCOMPARE(holder.ListBox2()->geometry(), QRect(184, 8, 385, 329));
}

void MainWindowTest::loadFilesEmptiesTheDisplayEvenWhenCancelled() {
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();
  // This makes sure the run really took place; without it the zeros expected further down would
  // prove nothing.
  QVERIFY(form1().State().ProgAddr == 1000);

  boxes::ResetForTests();
  // An empty list stands for a cancelled dialog. The display is cleared and the prompt appears all
  // the same, but the slots keep the files loaded before.
  file_dialogs::SetNextOpenResult({});  // cancelled
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().LoadFile1Click();

  QCOMPARE(Boxes(), QStringList{kPrompt});
  QVERIFY(form1().Edit1()->text().isEmpty());
  for (QAbstractItemView* list : {form1().ListBox1(), form1().ListBox2(), form1().ListBox3(),
                                  form1().ListBox4(), form1().ListBox9()}) {
    QCOMPARE(list->model()->rowCount(), 0);
  }
  QCOMPARE(form1().Memo1()->Text(), QString());
  QCOMPARE(form1().State().ProgAddr, 0);
  QCOMPARE(form1().State().CsAddr, 0);
  // The third slot still holds the MAIN example, so GO! after a cancelled load would link the
  // earlier files again.
  QCOMPARE(std::string(program->form2().Slots().ListBox3.Get(0)),
           std::string("HMAIN  000000000040"));
  // The dialog offers the first file of the last confirmed choice.
  QCOMPARE(file_dialogs::OfferedFileNames().last(), ExamplePath("1-table.txt"));
}

void MainWindowTest::theRealOpenDialogOffersTheFilesAsSet() {
  const QStringList names = {program->Write("a.txt", "HA"), program->Write("b.txt", "HB"),
                             program->Write("c", "HC")};
  QStringList filters;
  QString selectedFilter;
  QStringList everyFile;
  // No open result is set in this test, so the real dialog appears. The callback runs while
  // LoadFile1Click() is waiting in it, which is why it may fill the locals by reference. A failing
  // QVERIFY in here leaves only the callback, not the test.
  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    filters = dialog->nameFilters();
    selectedFilter = dialog->selectedNameFilter();
    dialog->selectNameFilter(filters.last());
    // The file model takes over the newly selected filter only once pending events have been
    // handled, so its filters are read after that.
    QCoreApplication::processEvents();
    everyFile = dialog->findChild<QFileSystemModel*>()->nameFilters();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    // Typed as a user types: into the focused name box, which the dialog's list then leaves alone
    // (without the focus, a selection the list makes meanwhile would rewrite the box).
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    name->setFocus();
    name->clear();
    // QFileDialog reads several names from its box when each is in quotes and blanks stand between
    // them. The name without an extension shows that nothing is appended to it or filtered out.
    QTest::keyClicks(name, QString("\"%1\" \"%2\" \"%3\"").arg(names[0], names[1], names[2]));
    QTest::keyClick(name, Qt::Key_Return);
  });
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().LoadFile1Click();

  QCOMPARE(filters, (QStringList{"Text files (*.txt)", "All files (*.*)"}));
  QCOMPARE(selectedFilter, QStringLiteral("Text files (*.txt)"));
  QCOMPARE(everyFile, QStringList{"*"});  // "*.*" lists files without an extension too
  const linkload::ObjectSlots& held = program->form2().Slots();
  QCOMPARE((QStringList{latin1::ToQt(held.ListBox1.Get(0)), latin1::ToQt(held.ListBox2.Get(0)),
                        latin1::ToQt(held.ListBox3.Get(0))}),
           (QStringList{"HA", "HB", "HC"}));
  QCOMPARE(Boxes(), QStringList{kPrompt});
  QCOMPARE(form1().OpenDialog1.fileName, names[0]);
}

void MainWindowTest::bytesAreShownOneToOneCharacter() {
  // The literal is split after \xff because a hex escape takes in every hex digit that follows,
  // and the A would become part of it. The bytes c3 a9 are one character in UTF-8 and ff is
  // invalid there, so any decoding other than Latin-1 changes the text.
  const QByteArray first =
      "H\xe9T\xff"
      "A  000000000000\nR\nR\nT00000002\xc3\xa9\xff\x80\nM";
  const QString path = program->Write("bytes.txt", first);
  program->LoadFiles({path, path, path});
  form1().Edit1()->setText("0");
  // Cancel lets a run go on past a duplicate, whereas OK would ask the program to end.
  boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);  // the section name meets itself twice
  boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
  boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
  form1().BitBtn1Click();
  QCOMPARE(Shown(form1().ListBox1()).first(), QString::fromLatin1("\xe9T\xff"
                                                                  "A  "));
  QVERIFY(form1().Memo1()->Text().startsWith(QString::fromLatin1("\xc3\xa9\xff\x80\xc3\xa9")));
}

void MainWindowTest::goRejectsABadLoadAddress_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");
  QTest::newRow("empty") << ""
                         << "'' is not a valid integer value.";
  QTest::newRow("trailing blank") << "1000 "
                                  << "'1000 ' is not a valid integer value.";
  QTest::newRow("letters") << "ten"
                           << "'ten' is not a valid integer value.";
}

void MainWindowTest::goRejectsABadLoadAddress() {
  QFETCH(QString, typed);
  QFETCH(QString, message);
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  boxes::ResetForTests();
  form1().Edit1()->setText(typed);
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().BitBtn1Click();
  QCOMPARE(Boxes(), QStringList{Failure(message)});
  // The examples are loaded and could be linked, so empty columns show that the address is checked
  // before any row is written.
  QCOMPARE(form1().ListBox3()->model()->rowCount(), 0);
  QCOMPARE(form1().ListBox9()->model()->rowCount(), 0);
}

void MainWindowTest::goLinksTheExamples() {
  program->LoadFiles(
      {ExamplePath("1-table.txt"), ExamplePath("2-sum.txt"), ExamplePath("3-main.txt")});
  boxes::ResetForTests();
  form1().Edit1()->setText("1000");
  form1().BitBtn1Click();

  QVERIFY(boxes::History().empty());
  // The sections appear in the reverse of the load order: MAIN, the third file, comes first. Three
  // rows for each section and two separators make 11 rows, and the separators' lengths differ from
  // column to column.
  QCOMPARE(Shown(form1().ListBox1()), QStringList({"MAIN  ", " ", " "}) + Hyphens(22) +
                                          QStringList({"SUM   ", " ", " "}) + Hyphens(23) +
                                          QStringList({"TABLE ", " ", " "}));
  QCOMPARE(Shown(form1().ListBox2()), QStringList({" ", "START ", "LOOP  "}) + Hyphens(23) +
                                          QStringList({" ", "SUM   ", "TOTAL "}) + Hyphens(22) +
                                          QStringList({" ", "TABLE ", "COUNT "}));
  // Each section starts where the one before it ends: MAIN at 1000 with length 0040 puts SUM at
  // 1040, and SUM's 0030 puts TABLE at 1070.
  QCOMPARE(Shown(form1().ListBox3()), QStringList({"1000", "1000", "1012"}) + Hyphens(18) +
                                          QStringList({"1040", "1044", "1066"}) + Hyphens(19) +
                                          QStringList({"1070", "1070", "1090"}));
  QCOMPARE(Shown(form1().ListBox4()), QStringList({"0040", " ", " "}) + Hyphens(19) +
                                          QStringList({"0030", " ", " "}) + Hyphens(22) +
                                          QStringList({"0024", " ", " "}));
  QStringList addresses;
  // The addresses are decimal and 16 apart, from 1000 to 1000 + 16 * 25 = 1400, whatever the
  // length of the linked program.
  for (int k = 0; k < 26; ++k) addresses << QString::number(1000 + 16 * k);
  QCOMPARE(Shown(form1().ListBox9()), addresses);
  // A line holds 16 bytes as four groups of eight digits, matching the step of the address column.
  // Five full lines and 14 bytes in the last make 94, the sum of the lengths 40, 30 and 24.
  QCOMPARE(form1().Memo1()->Text(), QStringLiteral("A54DCA18 2530BB1D 6D132CDE D6237B2E\n"
                                                   "D91E3F72 1FCB1971 174494D6 493C9D5C\n"
                                                   "3460BE31 201E69FE ???????? DAA0EEE8\n"
                                                   "B9997F5C 7C2999FD AFE59325 3CD654AF\n"
                                                   "4DFAD714 27A0AEB3 FEE9232F 8AF2211F\n"
                                                   "9EE491C5 B10BECB5 563BFC1E 6F93"));
}

void MainWindowTest::aRunWorksOnTheMemoAsTheUserLeftIt() {
  const QString path = program->Write("one.txt", "HONE   000000000004\nR\nR\nT0000000201020304\nM");
  const QString two = program->Write("two.txt", "HTWO   000000000004\nR\nR\nT00000001AA\nM");
  program->LoadFiles({path, two, path});
  form1().Edit1()->setText("0");
  // The text is set after loading, because Load Files empties the memo.
  form1().Memo1()->SetText("typed\nhere");
  boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);  // ONE meets itself in the third section
  form1().BitBtn1Click();
  // The run appends to the memo's first line and leaves the second alone. ONE gives 0102, since
  // its record's length of 02 takes only two of the four bytes, then TWO gives AA and ONE gives
  // 0102 again. The blank follows the eighth digit of the run, 0102AA01; the typed characters are
  // not counted.
  QCOMPARE(form1().Memo1()->Text(), QStringLiteral("typed0102AA01 02\nhere"));
}

void MainWindowTest::failureBoxShowsTheMessageUnderTheApplicationTitle() {
  QString caption, text;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    caption = box->windowTitle();
    text = box->text();
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QTest::keyClick(box, Qt::Key_Return);
  });
  form1().BitBtn1Click();  // Edit1 is still empty at start
  // The title is taken from the running executable, here the test itself.
  QCOMPARE(caption, QStringLiteral("ui_main_window_test"));
  QCOMPARE(text, QStringLiteral("'' is not a valid integer value."));
  // The extension is dropped and a name all in capitals keeps only its first one; a name in lower
  // case stays as it is.
  QCOMPARE(boxes::ApplicationTitle("LINKLOAD.EXE"), QStringLiteral("Linkload"));
  QCOMPARE(boxes::ApplicationTitle("linkload"), QStringLiteral("linkload"));
  QCOMPARE(boxes::FailureText("List index out of bounds (1)"),
           QStringLiteral("List index out of bounds (1)"));
  QCOMPARE(boxes::FailureText(""), QString());
}

void MainWindowTest::duplicateAnsweredOkEndsTheProgramAfterTheRun() {
  const QString main = ExamplePath("3-main.txt");
  // The same file in all three slots makes every symbol of MAIN a duplicate, so the run has many
  // reports to make after the first one is answered.
  program->LoadFiles({main, main, main});
  boxes::ResetForTests();
  form1().show();
  QSignalSpy closing(&form1(), &TForm1::closeRequested);
  form1().Edit1()->setText("0");
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().BitBtn1Click();

  // The request to end is made once for the run, however many duplicates it meets.
  QCOMPARE(closing.count(), 1);
  // Eight more reports of the run closed at once without showing.
  QCOMPARE(Boxes(), QStringList{"Error| Duplicate external symbol MAIN  , exiting"});
  QCOMPARE(form1().ListBox9()->model()->rowCount(), 26);  // the run went on to its end
  QCOMPARE(form1().ListBox1()->model()->rowCount(), 11);
  // Nothing is connected to closeRequested in this test apart from the spy, so the request alone
  // may not hide the window.
  QVERIFY(form1().isVisible());
}

void MainWindowTest::duplicateClosedThroughTheTitleBarGoesOn() {
  const QString first =
      program->Write("a.txt", "HMAIN  000000000004\nDONE   000000\nR\nT0000000101\nM");
  const QString second =
      program->Write("b.txt", "HMAIN  000000000004\nDTWO   000000\nR\nT0000000102\nM");
  const QString third = program->Write("c.txt", "HOTHER 000000000004\nR\nR\nT0000000103\nM");
  // The files are linked from the last to the first, so this order gives 01, 02, 03 in the memo.
  // Only the name MAIN is shared, and one callback is enough for the one box.
  program->LoadFiles({third, second, first});
  boxes::ResetForTests();
  QSignalSpy closing(&form1(), &TForm1::closeRequested);
  QString caption;
  WhenModalOpens([&](QWidget* modal) {
    caption = modal->windowTitle();
    modal->close();  // the title bar's close button
  });
  form1().Edit1()->setText("0");
  form1().BitBtn1Click();
  QCOMPARE(caption, QStringLiteral("Error"));
  // Closing the box counts as Cancel: no end is requested and all three sections are in the memo.
  QCOMPARE(closing.count(), 0);
  QCOMPARE(form1().Memo1()->Text(), QStringLiteral("010203"));
}

void MainWindowTest::helpAndAboutInform() {
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  form1().Help2Click();
  form1().About2Click();
  QCOMPARE(Boxes(), (QStringList{kHelp, kAbout}));
}

// The closing state is the program's session's: the boxes follow it while the program lives, and
// their own once it is gone.
void MainWindowTest::theBoxesForgetTheClosingOfAProgramThatIsGone() {
  // The fixture's own program goes first, so that the one made below is the only one alive.
  program.reset();
  {
    // The inner braces destroy this program before the last check, which needs the closing state
    // to have gone with it.
    ProgramWindows ending;
    ending.Form1().Exit2Click();
    QVERIFY(boxes::ProgramClosing());
    QVERIFY(ending.Session().closing.Closing());
  }
  QVERIFY(!boxes::ProgramClosing());
}

void MainWindowTest::exitAndTheCloseBoxEndTheProgram() {
  form1().show();
  QSignalSpy closing(&form1(), &TForm1::closeRequested);
  form1().Exit2Click();
  QCOMPARE(closing.count(), 1);
  QVERIFY(form1().isVisible());  // it goes when the event loop ends the program
  QVERIFY(boxes::ProgramClosing());
  // Once the program is closing, a box is not shown and reports Cancel. No answer is queued here,
  // so a box that did open would hold the test.
  QCOMPARE(boxes::ShowInformation("after the end"), boxes::BoxAnswer::Cancel);

  boxes::ResetForTests();
  form1().close();
  // The spy is not cleared in between, so 2 means one request from Exit and one from the close
  // box.
  QCOMPARE(closing.count(), 2);
}

void MainWindowTest::theProgramEndsOnceBackInTheEventLoop_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Exit") << "Exit";
  QTest::newRow("close box") << "close box";
  QTest::newRow("duplicate answered OK") << "duplicate";
}

void MainWindowTest::theProgramEndsOnceBackInTheEventLoop() {
  QFETCH(QString, how);
  const QString main = ExamplePath("3-main.txt");
  program->LoadFiles({main, main, main});
  form1().Edit1()->setText("0");
  form1().show();
  // This connects the window's request to the end of the event loop; the tests that only count the
  // signal do without it.
  EndProgramWhenAsked(form1());
  bool visibleAfterTheCommand = false;
  // The command has to run inside exec(), because asking an event loop to exit before it has
  // started has no effect. A zero timer fires as soon as the loop runs.
  QTimer::singleShot(0, [&] {
    if (how == "Exit") form1().Exit2Click();
    if (how == "close box") form1().close();
    if (how == "duplicate") {
      boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
      form1().BitBtn1Click();
    }
    // Recorded straight after the command and still inside the loop's callback: the program may
    // end only when control returns to the loop, so the window has to be visible here.
    visibleAfterTheCommand = form1().isVisible();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // If no request ends the loop, it exits with 1 after ten seconds, and the comparison with 0
  // fails instead of the test hanging.
  connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  watchdog.start(10000);
  QCOMPARE(QCoreApplication::exec(), 0);
  QVERIFY(visibleAfterTheCommand);
  // All 26 address rows are there, so the run was finished before the program ended.
  if (how == "duplicate") QCOMPARE(form1().ListBox9()->model()->rowCount(), 26);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
