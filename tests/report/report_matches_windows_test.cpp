// linkload-report against the windows: the same files and address through Load Files and GO! on
// the real main window, and through the report. Its JSON must hold exactly what the list boxes,
// the memo and the boxes show, and its text must be what the report's text writer makes of the
// windows' contents.
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <nlohmann/json.hpp>

#include "contents_memo.h"
#include "integer_conversion.h"
#include "text_report.h"
#include "textbook_commands.h"
#include "textbook_program.h"
#include "window_test.h"

namespace {

using Json = nlohmann::json;

// What one run of linkload-report left behind, taken once the process has ended.
struct Report {
  QByteArray out, err;
  int status = -1;
};

// Runs the program to its end and collects both streams. The arguments go over as a list with no
// shell between, so the address " 12 " keeps its spaces.
Report RunReport(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(LINKLOAD_REPORT), arguments);
  // Ends the program's standard input at once, so that a read from it cannot wait for more.
  process.closeWriteChannel();
  // This also fails when the program could not be started. qFatal ends the whole test program, not
  // just the current row.
  if (!process.waitForFinished(60000)) qFatal("linkload-report did not end");
  return {process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode()};
}

// Every entry must be a JSON string, since get throws on another type, null included.
QStringList Strings(const Json& array) {
  QStringList strings;
  for (const Json& entry : array) strings << QString::fromStdString(entry.get<std::string>());
  return strings;
}

// A table column of the JSON report, as a list box shows it: the cells down to the last it holds.
QStringList Column(const Json& table, const char* name) {
  QStringList cells;
  for (const Json& row : table) {
    // Only null means that there is no cell. An empty string is kept, so it counts when the column
    // is compared with a list box.
    if (!row[name].is_null()) cells << QString::fromStdString(row[name].get<std::string>());
  }
  return cells;
}

// Appends a list box's entries in order to one of the core's lists. It is a template because the
// table's columns and the address list both go through it.
template <typename List>
void Fill(List& list, const QAbstractItemView* view) {
  for (const QString& entry : Shown(view)) list.Append(latin1::FromQt(entry));
}

}  // namespace

class ReportMatchesWindowsTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Qt Test pairs this with the test by the _data suffix and runs the test once for each row.
  void bothShowTheSameRun_data();
  void bothShowTheSameRun();
};

// Each row needs exactly three object files, because the test indexes 0 to 2, and the column names
// must match those it fetches.
void ReportMatchesWindowsTest::bothShowTheSameRun_data() {
  QTest::addColumn<QByteArrayList>("objectFiles");  // in link order
  QTest::addColumn<QString>("address");
  QTest::addColumn<bool>("answerOk");
  QTest::addColumn<QStringList>("textbook");  // --hex and --link, as the Program menu's commands
  const QByteArray main =
      "HMAIN  000000000040\nDSTART 000000LOOP  000012\nRSUM\n"
      "T00000024A54DCA182530BB1D6D132CDED6237B2ED91E3F721FCB1971\n"
      "T00002416174494D6493C9D5C3460BE31201E69FE\nM00000405+SUM\nE000000\n";
  const QByteArray sum =
      "HSUM   000000000030\nDSUM   000004TOTAL 000026\nR\n"
      "T00000420DAA0EEE8B9997F5C7C2999FDAFE593253CD654AF\nM00000905+TABLE\nE\n";
  // The literal is split after \xFC because a hexadecimal escape takes in every hexadecimal digit
  // that follows, and the next character is B.
  const QByteArray table =
      "HTABLE 000000000024\nDTABLE 000000COUNT 000020\nR\n"
      "T0000002E\xE9\xFC"
      "B3FEE9232F8AF2211F9EE491C5B10BECB5563BFC1E6F93\nM\nE\n";
  QByteArray many = "HLONG  000000000500\nR\nR\n";
  // Looping over a QByteArray leaves out the literal's terminating null, so there are ten records,
  // filled with '0' to '9'.
  for (char fill : QByteArray("0123456789")) many += "T00000099" + QByteArray(198, fill) + "\n";
  many += "M\nE\n";
  QTest::newRow("three sections, high bytes")
      << QByteArrayList{main, sum, table} << "1000" << false << QStringList();
  // The second file is a copy with another section name. "LONG " and "LONG2" are equally long, so
  // the header's columns stay in place.
  QTest::newRow("more lines than addresses")
      << QByteArrayList{many, QByteArray(many).replace("LONG ", "LONG2"), sum} << "$10" << false
      << QStringList();
  QTest::newRow("duplicates cancelled")
      << QByteArrayList{main, main, sum} << "-5" << false << QStringList();
  QTest::newRow("duplicate answered OK")
      << QByteArrayList{main, main, main} << "0" << true << QStringList();
  // The second text record has 1X where its length stands, after a first record that is well
  // formed.
  QTest::newRow("failure in the listing")
      << QByteArrayList{main, "HBAD   000000000004\nR\nR\nT00000001AA\nT0000001X\nM\n", sum} << "7"
      << false << QStringList();
  // ONE has a readable address and TWO has 00000?, so the bad field comes after good ones in the
  // same record.
  QTest::newRow("failure inside a row")
      << QByteArrayList{main, "HBAD   000000000004\nDONE   000001TWO   00000?\n", sum} << "7"
      << false << QStringList();
  QTest::newRow("bad address") << QByteArrayList{main, sum, table} << " 12 " << false
                               << QStringList();
  using linkload::testing::kTextbookColumns;
  const QByteArrayList textbook = {QByteArray::fromStdString(kTextbookColumns[0]),
                                   QByteArray::fromStdString(kTextbookColumns[1]),
                                   QByteArray::fromStdString(kTextbookColumns[2])};
  QTest::newRow("the textbook's example, relocated and linked")
      << textbook << "4000" << false << QStringList{"--hex", "--link"};
  QTest::newRow("the textbook's example, hexadecimal fields only")
      << textbook << "0x4000" << false << QStringList{"--hex"};
  // Like the table above, but with the digits AE where that one has its two high bytes, and with a
  // modification record that names TABLE.
  const QByteArray plainTable =
      "HTABLE 000000000024\nDTABLE 000000COUNT 000020\nR\n"
      "T00000024AEB3FEE9232F8AF2211F9EE491C5B10BECB5563BFC1E6F93\nM00000005+TABLE\nE\n";
  QTest::newRow("the examples, relocated and linked")
      << QByteArrayList{main, sum, plainTable} << "1000" << false << QStringList{"--link"};
  QTest::newRow("a byte that is no number, relocated")
      << QByteArrayList{main, sum, table} << "1000" << false << QStringList{"--link"};
}

void ReportMatchesWindowsTest::bothShowTheSameRun() {
  QFETCH(QByteArrayList, objectFiles);
  QFETCH(QString, address);
  QFETCH(bool, answerOk);
  QFETCH(QStringList, textbook);
  const QStringList linkOrder = {program->Write("first.txt", objectFiles[0]),
                                 program->Write("second.txt", objectFiles[1]),
                                 program->Write("third.txt", objectFiles[2])};

  // The windows: the open dialog lists the file linked first last.
  TForm1& form1 = program->form1();
  program->LoadFiles({linkOrder[2], linkOrder[1], linkOrder[0]});
  // Both commands are set from the list that also goes on the report's command line, so the two
  // runs have the same options.
  form1.Textbook()->HexadecimalFields1()->setChecked(textbook.contains("--hex"));
  form1.Textbook()->RelocateandLink1()->setChecked(textbook.contains("--link"));
  boxes::ResetForTests();
  form1.show();
  QTest::keyClicks(form1.Edit1(), address);
  // Only the first answer depends on the row. The ten after it are Cancel.
  boxes::SetNextAnswer(answerOk ? boxes::BoxAnswer::Ok : boxes::BoxAnswer::Cancel);
  for (int more = 0; more < 10; ++more) boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
  QTest::mouseClick(form1.BitBtn1(), Qt::LeftButton);
  // Boxes are sorted by caption: "Error" goes with the report's boxes, and any other caption
  // counts as a failure.
  QStringList errorBoxes, failures;
  for (const auto& box : boxes::History())
    (box.caption == "Error" ? errorBoxes : failures) << box.text;

  // The report, once as JSON and once as text.
  const QStringList arguments =
      QStringList{"--address", address, "--on-duplicate", answerOk ? "ok" : "cancel"} + textbook +
      linkOrder;
  const Report json = RunReport(QStringList{"--json"} + arguments);
  const Report text = RunReport(arguments);
  // The JSON is const, so operator[] cannot add a key: every key read below must be present.
  const Json report = Json::parse(json.out.toStdString());

  QCOMPARE(Column(report["table"], "controlSection"), Shown(form1.ListBox1()));
  QCOMPARE(Column(report["table"], "symbolName"), Shown(form1.ListBox2()));
  QCOMPARE(Column(report["table"], "address"), Shown(form1.ListBox3()));
  QCOMPARE(Column(report["table"], "length"), Shown(form1.ListBox4()));
  QCOMPARE(Strings(report["memoryAddresses"]), Shown(form1.ListBox9()));
  // Joining keeps an empty last line: "1111" and "" give "1111\n".
  QCOMPARE(Strings(report["contents"]).join(u'\n'), form1.Memo1()->Text());
  QCOMPARE(Strings(report["boxes"]), errorBoxes);
  // The report holds one failure or null, so a second failure box in the windows would fail here
  // too.
  QCOMPARE(report["failure"].is_null() ? QStringList()
                                       : QStringList{QString::fromStdString(report["failure"])},
           failures);
  QCOMPARE(report["programEnded"].get<bool>(), boxes::ProgramClosing());
  QCOMPARE(json.err, text.err);
  QCOMPARE(json.status, text.status);
  // A failure outranks the answer and gives 2. Without one, 3 is expected after OK and 0 after
  // Cancel, so a row that answers OK must really meet a duplicate.
  QCOMPARE(json.status, failures.isEmpty() ? (answerOk ? 3 : 0) : 2);

  // The text writer takes the core's own types, so they are filled again from what the windows
  // show, not from the JSON.
  linkload::SymbolTable shownTable;
  Fill(shownTable.controlSection, form1.ListBox1());
  Fill(shownTable.symbolName, form1.ListBox2());
  Fill(shownTable.address, form1.ListBox3());
  Fill(shownTable.length, form1.ListBox4());
  linkload::NumberList shownAddresses;
  Fill(shownAddresses, form1.ListBox9());
  linkload::ContentsLines shownContents;
  shownContents.SetText(form1.Memo1()->Lines().Text());
  std::string shown;
  // The execution address as the window shows it beside GO!.
  linkload::TextbookLink shownLink;
  if (textbook.contains("--link")) {
    shownLink.relocated = true;
    shownLink.executionAddress =
        linkload::HexDigitsValue(latin1::FromQt(form1.Textbook()->Label15()->text()));
    // The label is in the base the windows were set to: 1000 is 4096 with --hex but 1000 without
    // it, so the value read as hexadecimal is replaced here.
    if (!textbook.contains("--hex")) {
      shownLink.base = linkload::NumberBase::Decimal;
      shownLink.executionAddress =
          linkload::TryStrToInt(latin1::FromQt(form1.Textbook()->Label15()->text()));
    } else {
      shownLink.base = linkload::NumberBase::Hexadecimal;
    }
    const Json& execution = report["executionAddress"];
    // A null execution address must go with an empty label.
    QCOMPARE(execution.is_null() ? QString() : QString::fromStdString(execution.get<std::string>()),
             form1.Textbook()->Label15()->text());
  }
  // With --hex alone the writer still gets a link, one left at its defaults. It gets null only
  // when neither option is set.
  linkload::report::AppendTextReport({shownTable, shownAddresses, shownContents, nullptr,
                                      textbook.isEmpty() ? nullptr : &shownLink},
                                     shown);
  QCOMPARE(text.out, QByteArray::fromStdString(shown));
}

QTEST_MAIN(ReportMatchesWindowsTest)
#include "report_matches_windows_test.moc"
