/*
 * Checks what a user sees around the windows' contents: caption widths, icons, accessible roles
 * and names, the columns of the file dialog and the placing of frames. Modal boxes and dialogs
 * block the call that opens them, so these tests first hand WhenModalOpens a function that
 * inspects the modal and closes it, and only then trigger it. That function stores what it saw in
 * local variables, which are compared after the blocking call has returned. The frame tests need
 * no window: they pass plain rectangles to screen_fit.
 */
#include <QAccessible>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTreeView>

#include "screen_fit.h"
#include "window_test.h"

// How the windows look: captions in their designed widths, every window with the program's
// icon and announced as a window, the file dialogs whole, and windows and boxes placed by their
// whole frame.
namespace {

// Once the first of Save's three dialogs has been answered, the other two are cancelled.
void CancelTheSaveDialogsToCome() {
  // One empty result for each of the two later dialogs. The tests call this while the first dialog
  // is still open, so that one is the real dialog and the prepared results are left for those
  // after it.
  file_dialogs::SetNextSaveResult({});
  file_dialogs::SetNextSaveResult({});
}

}  // namespace

class LookTest : public WindowTest {
  Q_OBJECT

 private slots:
  void captionsFitTheirDesignedWidths_data();
  void captionsFitTheirDesignedWidths();
  void everyWindowHasTheIconAndIsAnnouncedAsAWindow_data();
  void everyWindowHasTheIconAndIsAnnouncedAsAWindow();
  void fileDialogShowsItsColumnsWhole();
  void replaceQuestionShowsItsTitleWhole();
  void framesAreCentred_data();
  void framesAreCentred();
  void framesStayOnScreen_data();
  void framesStayOnScreen();
};

// Widths written as a difference are a column's right edge minus the heading's left: for Label8,
// 313 - 256 = 57 pixels. In those rows sized is false, because only the text has to fit and the
// label itself may have another width.
void LookTest::captionsFitTheirDesignedWidths_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>(
      "width");  // as designed; a heading without one has its column's, from its left
  QTest::addColumn<bool>("sized");  // the width is the label's own
  QTest::newRow("Label1") << "Form1"
                          << "Label1" << 107 << true;
  QTest::newRow("Label2 over ListBox1") << "Form1"
                                        << "Label2" << 57 << false;
  QTest::newRow("Label3 over ListBox1") << "Form1"
                                        << "Label3" << 57 << false;
  QTest::newRow("Label4 over ListBox2") << "Form1"
                                        << "Label4" << 57 << false;
  QTest::newRow("Label5 over ListBox2") << "Form1"
                                        << "Label5" << 57 << false;
  QTest::newRow("Label6 over ListBox3") << "Form1"
                                        << "Label6" << 41 << false;
  QTest::newRow("Label7 over ListBox4") << "Form1"
                                        << "Label7" << 41 << false;
  QTest::newRow("Label8 over Shape1") << "Form1"
                                      << "Label8" << 313 - 256 << false;
  QTest::newRow("Label9 over Shape1") << "Form1"
                                      << "Label9" << 313 - 256 << false;
  QTest::newRow("Label10 over Shape2") << "Form1"
                                       << "Label10" << 569 - 400 << false;
  QTest::newRow("Label11") << "Form1"
                           << "Label11" << 28 << true;
  QTest::newRow("Label12") << "Form1"
                           << "Label12" << 251 << true;
  QTest::newRow("Label13") << "Form1"
                           << "Label13" << 221 << true;
  QTest::newRow("editor Label1") << "Form3"
                                 << "Label1" << 65 << true;
  QTest::newRow("editor Label2") << "Form3"
                                 << "Label2" << 65 << true;
  QTest::newRow("editor Label3") << "Form3"
                                 << "Label3" << 65 << true;
}

// Measured on the platform the window is shown on, with the fonts it resolves to.
void LookTest::captionsFitTheirDesignedWidths() {
  QFETCH(QString, window);
  QFETCH(QString, label);
  QFETCH(int, width);
  QFETCH(bool, sized);
  // The two forms are of different classes, so one side is cast to give the conditional a common
  // pointer type.
  QWidget* form = window == "Form1" ? static_cast<QWidget*>(&program->form1()) : &program->form3();
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  auto* caption = form->findChild<QLabel*>(label);
  QVERIFY(caption);
  // Measured with the label's own font as resolved here, so a substituted font that runs wider
  // makes the test fail.
  const int text = caption->fontMetrics().horizontalAdvance(caption->text());
  QVERIFY2(text <= width, qPrintable(QString("%1 pixels").arg(text)));
  QVERIFY(caption->width() >= caption->sizeHint().width());  // never cut
  if (sized) QCOMPARE(caption->width(), width);
}

// Roles travel as int so that window, dialog and alert roles share one column. The failure box and
// the replace question are expected as alerts, the information and error boxes as plain dialogs.
void LookTest::everyWindowHasTheIconAndIsAnnouncedAsAWindow_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<int>("role");
  const int window = QAccessible::Window, dialog = QAccessible::Dialog;
  QTest::newRow("main window") << "Form1" << window;
  QTest::newRow("holder window") << "Form2" << window;
  QTest::newRow("editor") << "Form3" << window;
  QTest::newRow("information box") << "information" << dialog;
  QTest::newRow("error box") << "error" << dialog;
  QTest::newRow("failure box") << "failure" << int(QAccessible::AlertMessage);
  QTest::newRow("open dialog") << "open" << dialog;
  QTest::newRow("save dialog") << "save" << dialog;
  QTest::newRow("replace question") << "replace" << int(QAccessible::AlertMessage);
}

void LookTest::everyWindowHasTheIconAndIsAnnouncedAsAWindow() {
  QFETCH(QString, window);
  QFETCH(int, role);
  // Starts out empty, so if no window was ever looked at, the caption check at the end fails
  // instead of passing on leftovers.
  struct Seen {
    QImage icon;
    QString caption;
    int role = -1;
    QString name;
  } seen;
  auto look = [&seen](QWidget* shown) {
    seen.icon = shown->windowIcon().pixmap(32, 32).toImage();
    seen.caption = shown->windowTitle();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown);
    seen.role = accessible->role();
    seen.name = accessible->text(QAccessible::Name);
  };
  // Holds references to locals of this function, so it must run before the function returns; the
  // blocking calls below see to that. The modal has to be a QDialog, as the cast is unchecked.
  auto lookAndCancel = [&look](QWidget* modal) {
    look(modal);
    static_cast<QDialog*>(modal)->reject();
    CancelTheSaveDialogsToCome();
  };
  if (window == "Form1") look(&program->form1());
  if (window == "Form2") look(&program->form2());
  if (window == "Form3") look(&program->form3());
  // Armed before the calls below, since they do not return until the modal is closed. The replace
  // row is left out because its first modal is the save dialog, not the question to be looked at.
  if (!window.startsWith("Form") && window != "replace") WhenModalOpens(lookAndCancel);
  if (window == "information") boxes::ShowInformation("text");
  if (window == "error") boxes::ShowError("text");
  if (window == "failure") boxes::ShowFailure("text");
  if (window == "open") {
    boxes::SetNextAnswer(boxes::BoxAnswer::Ok);  // the load-address prompt
    program->form1().LoadFile1Click();
  }
  if (window == "save") program->form3().Button1Click();
  if (window == "replace") {
    const QString existing = program->Write("existing.txt", "HOLD");
    // Two modals are nested here. The outer function gets the save dialog, arms lookAndCancel for
    // the question and enters the name of an existing file; rejecting the question returns control
    // to the outer function, which then closes the save dialog itself.
    WhenModalOpens([&](QWidget* dialog) {
      WhenModalOpens(lookAndCancel);  // the question, opened while Enter is handled
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      name->setText(existing);
      QTest::keyClick(name, Qt::Key_Return);
      static_cast<QDialog*>(dialog)->reject();
      CancelTheSaveDialogsToCome();
    });
    program->form3().Button1Click();
  }

  QVERIFY(!seen.caption.isEmpty());
  // QIcon has no comparison of its own, so both icons are rendered at 32 by 32 and compared as
  // images.
  QCOMPARE(seen.icon, ProgramIcon().pixmap(32, 32).toImage());
  QCOMPARE(seen.role, role);
  QCOMPARE(seen.name, seen.caption);
}

// The real open dialog on a folder of entries with long sizes, types and dates.
void LookTest::fileDialogShowsItsColumnsWhole() {
  // The long name and the six-digit size call for wide columns; narrow entries alone could fit
  // even in columns that are not adjusted to their contents.
  program->Write("an object program with a rather long name.txt", QByteArray(123456, 'T'));
  program->Write("table.txt", "HTABLE");
  program->Write("notes.html", "<html>");
  QStringList cut;
  QRect frame;
  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    // The file system model reads folders in the background, so the spy must exist before
    // setDirectory or the signal could be missed.
    QSignalSpy loaded(dialog->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded);
    dialog->setDirectory(program->folder.path());
    // Without this filter notes.html could be hidden, and its type would not count towards the
    // column width.
    dialog->selectNameFilter("All files (*.*)");
    // Waits only if the signal has not come yet; otherwise wait would sit out its timeout for a
    // second one.
    if (loaded.isEmpty()) loaded.wait();
    QCoreApplication::processEvents();
    auto* details = dialog->findChild<QTreeView*>("treeView");
    QHeaderView* header = details->header();
    for (int column = 0; column < header->count(); ++column) {
      // A column needs room for its widest entry and for its heading, whichever is larger. The
      // cast is needed because QTreeView makes sizeHintForColumn protected, while it is public in
      // QAbstractItemView.
      const int needed =
          std::max(static_cast<QAbstractItemView*>(details)->sizeHintForColumn(column),
                   header->sectionSizeHint(column));
      if (header->sectionSize(column) < needed)
        cut << header->model()->headerData(column, Qt::Horizontal).toString();
    }
    // Taken before reject, while the dialog still stands where it was placed on screen.
    frame = dialog->frameGeometry();
    dialog->reject();
  });
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);  // the load-address prompt
  program->form1().LoadFile1Click();
  // Compared as a list rather than a flag, so a failure names a heading that was cut.
  QCOMPARE(cut, QStringList());
  QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(frame),
           qPrintable(QString("%1,%2 %3x%4")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())));
}

void LookTest::replaceQuestionShowsItsTitleWhole() {
  const QString existing = program->Write("existing.txt", "HOLD");
  program->form3().show();
  QString title;
  int width = 0;
  QStringList saved;
  // The outer function handles the save dialog and the inner one the question. The inner one must
  // be set before Enter is sent, because the question opens and is answered within that key press.
  WhenModalOpens([&](QWidget* dialog) {
    WhenModalOpens([&](QWidget* modal) {
      auto* question = qobject_cast<QMessageBox*>(modal);
      QVERIFY(question);
      title = question->windowTitle();
      width = question->frameGeometry().width();
      question->button(QMessageBox::No)->click();
    });
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText(existing);
    QTest::keyClick(name, Qt::Key_Return);
    saved << (dialog->isVisible() ? "still asking" : "closed");  // No keeps the dialog open
    static_cast<QDialog*>(dialog)->reject();
    CancelTheSaveDialogsToCome();
  });
  program->form3().Button1Click();

  QCOMPARE(title, QStringLiteral("Saving First Object File"));
  QCOMPARE(saved, QStringList{"still asking"});
  // The title in a bold face beside a title bar's icon and three buttons.
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  // Each of the icon and the three buttons is reckoned as a square as high as the title bar, which
  // makes the 4 * titleBar.
  QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBar,
           qPrintable(QString::number(width)));
  QFile file(existing);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Answering No must leave the existing file as it was.
  QCOMPARE(file.readAll(), QByteArray("HOLD"));
}

// The margins belong to what is centred: 585 + 1 + 1 = 587 wide and 82 + 20 + 1 = 103 high. On a
// 1280 by 1024 screen that leaves (1280 - 587) / 2 = 346 and (1024 - 103) / 2 = 460, halves
// rounded down.
void LookTest::framesAreCentred_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QMargins>("frame");
  QTest::addColumn<QRect>("centred");
  const QRect screen(0, 0, 1280, 1024);
  QTest::newRow("with a title bar")
      << QSize(585, 82) << QMargins(1, 20, 1, 1) << QRect(346, 460, 587, 103);
  QTest::newRow("no frame") << QSize(585, 82) << QMargins() << QRect(347, 471, 585, 82);
}

void LookTest::framesAreCentred() {
  QFETCH(QSize, client);
  QFETCH(QMargins, frame);
  QFETCH(QRect, centred);
  QCOMPARE(screen_fit::CentredFrame(client, frame, QRect(0, 0, 1280, 1024)), centred);
}

// A frame that fits keeps its size and moves only as far as needed: in 640 by 512, a frame of 599
// by 487 can start no further than 640 - 599 = 41 and 512 - 487 = 25. One larger than the area in
// both directions is shrunk to it, and negative positions are brought to the area's edge.
void LookTest::framesStayOnScreen_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("placed");
  const QRect main(159, 97, 599, 487);
  QTest::newRow("fits: stays") << main << QRect(0, 0, 1280, 1024) << main;
  QTest::newRow("scaled twice: moved") << main << QRect(0, 0, 640, 512) << QRect(41, 25, 599, 487);
  QTest::newRow("too small: fills it") << main << QRect(0, 24, 400, 276) << QRect(0, 24, 400, 276);
  QTest::newRow("above and left: moved in")
      << QRect(-50, -10, 100, 100) << QRect(0, 0, 640, 512) << QRect(0, 0, 100, 100);
}

void LookTest::framesStayOnScreen() {
  QFETCH(QRect, frame);
  QFETCH(QRect, available);
  QFETCH(QRect, placed);
  QCOMPARE(screen_fit::FitOnScreen(frame, available), placed);
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
