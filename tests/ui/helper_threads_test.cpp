#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "contents_memo.h"
#include "window_test.h"

// The threads the windows leave behind: Qt paints a tall fill in pieces on its thread pool, whose
// idle threads each hold memory for half a minute.
class HelperThreadsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void paintingAListingStartsOneHelperThreadAtMost();
};

namespace {

int ThreadsOfThisProcess() {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A section of `records` text records of 30 bytes each: two lines of the listing a record.
QByteArray SectionOfCode(const QByteArray& name, int records) {
  const QByteArray record = "T00000030" + QByteArray("AB").repeated(30) + "\n";
  return "H" + name + "000000006000\nR\nR\n" + record.repeated(records) + "M";
}

}  // namespace

// A GO! whose listing and table need scroll bars: their grooves are fills of more than 96 rows,
// painted in pieces, and every piece might have been given a thread of its own.
void HelperThreadsTest::paintingAListingStartsOneHelperThreadAtMost() {
  const QString first = program->Write("first.txt", SectionOfCode("FIRST ", 200));
  const QString second = program->Write("second.txt", SectionOfCode("SECOND", 200));
  const QString third = program->Write("third.txt", SectionOfCode("THIRD ", 200));
  program->LoadFiles({first, second, third});
  form1().show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1()));
  form1().Edit1()->setText("0");
  const int before = ThreadsOfThisProcess();

  QTest::mouseClick(form1().BitBtn1(), Qt::LeftButton);
  form1().repaint();
  QCoreApplication::processEvents();

  QVERIFY(form1().Memo1()->verticalScrollBar()->isVisible());
  QVERIFY(form1().Memo1()->verticalScrollBar()->height() > 96);
  QVERIFY(ThreadsOfThisProcess() <= before + 1);
}

QTEST_MAIN(HelperThreadsTest)
#include "helper_threads_test.moc"
