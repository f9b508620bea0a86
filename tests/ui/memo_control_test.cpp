// The contents memo's control alone, without a window: the memo's own table of keys gives the
// same texts, carets and selections as in the main window.
#include "memo_control.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "memo_key_table.h"
#include "memo_layout.h"

namespace {

// The layout of the lines in the application's font, and the page of the main window's memo.
class LaidOutLines : public MemoGeometry {
 public:
  explicit LaidOutLines(const linkload::ContentsLines& lines) : layout_(lines) {
    layout_.SetFont(QApplication::font());
  }
  int XOfPlace(linkload::TextPlace place) const override { return layout_.XOfPlace(place); }
  int ColumnAtX(int line, int x) const override { return layout_.ColumnAtX(line, x); }
  // The lines the main window's memo shows at once.
  int PageLines() const override { return 26; }

 private:
  MemoLayout layout_;
};

}  // namespace

class MemoControlTest : public QObject {
  Q_OBJECT

 private slots:
  void keysEditTheLines_data() { AddMemoKeyRows(); }
  void keysEditTheLines();
};

void MemoControlTest::keysEditTheLines() {
  const auto [before, caret, keys, after, caretAfter, selected, likePlainTextEdit] =
      FetchMemoKeyRow();
  if (!KeysBoundHere(keys)) QSKIP("a key this platform does not bind");
  if (QByteArray(QTest::currentDataTag()) == "Ctrl+X and Ctrl+A do nothing")
    QSKIP("the program's windows take Ctrl+X and Ctrl+A before the memo sees them");
  linkload::ContentsLines lines;
  LaidOutLines geometry(lines);
  MemoControl control(lines, geometry);
  control.SetText(before);
  control.Resync();
  control.SetCaret(PlaceOf(caret));
  QApplication::clipboard()->clear();

  for (const KeyStroke& stroke : KeyStrokes(keys)) {
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    control.HandleKey(&press);
  }

  QCOMPARE(control.Text(), after);
  QCOMPARE(Shown(control.Caret()), caretAfter);
  QCOMPARE(control.SelectedText(), selected);
  QCOMPARE(control.Lines().Size(), static_cast<std::size_t>(after.size()));
}

QTEST_MAIN(MemoControlTest)
#include "memo_control_test.moc"
