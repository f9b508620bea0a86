#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <optional>
#include <string>

#include "contents_lines.h"
#include "memo_control.h"
#include "memo_layout.h"
#include "row_height.h"

class QMenu;

// The contents memo: an editable multi-line text shown straight from the core's contents lines,
// with no copy of its own. It lays out and paints only the lines in view and edits the lines in
// place, so a link run's listing of a million lines shows at once and a key press costs the same
// at any length. Each logical line is one row of the memo's fixed pitch, never wrapped; a wider
// line scrolls sideways. One character is one byte: what is typed or pasted keeps to Latin-1.
//
// The widget shows and the control edits: caret, selection, keys, words and history are the
// MemoControl's (memo_control.h); here are the events, the painting and scrolling over the
// layout cache (memo_layout.h), the mouse and drags (contents_memo_mouse.cpp) and the input
// method (contents_memo_input.cpp). Screen readers reach the memo through the interface of
// contents_memo_accessible.h, installed at start-up.
class ContentsMemo : public QAbstractScrollArea, private MemoGeometry {
  Q_OBJECT
  // The whole text, under the name a plain text edit gives it, for tools that read any memo.
  Q_PROPERTY(QString plainText READ Text)

 public:
  explicit ContentsMemo(linkload::ContentsLines& lines, QWidget* parent = nullptr);
  ~ContentsMemo() override;

  // The row height of every line: the address column beside the memo has the same
  // (kRowHeight, ui/row_height.h).
  static constexpr int kLinePitch = kRowHeight;

  MemoControl& Control() { return control_; }
  const MemoControl& Control() const { return control_; }

  // The whole text as shown, lines joined by "\n".
  QString Text() const { return control_.Text(); }
  // Replaces the whole text as the program does, under the Latin-1 rule; nothing to undo after.
  void SetText(const QString& text);
  // Shows the lines again if someone else changed them (a link run, Load Files). The user's edits
  // before that cannot be undone any more, as their places may have moved.
  void Refresh();
  const linkload::ContentsLines& Lines() const { return control_.Lines(); }

  linkload::TextPlace Caret() const { return control_.Caret(); }
  linkload::TextPlace Anchor() const { return control_.Anchor(); }
  // Moves the caret; with `keepAnchor` the selection stretches from the anchor to it.
  void SetCaret(linkload::TextPlace place, bool keepAnchor = false) {
    control_.SetCaret(place, keepAnchor);
  }
  bool HasSelection() const { return control_.HasSelection(); }
  QString SelectedText() const { return control_.SelectedText(); }

  // Where things are, for helps shown over the memo (viewport coordinates): the place nearest
  // to a point, the caret's rectangle and a logical line's row.
  linkload::TextPlace PlaceAt(const QPoint& point) const;
  QRect CaretRect() const { return PlaceRect(Caret()); }
  QRect PlaceRect(linkload::TextPlace place) const;  // the caret's rectangle were it there
  QRect LineRect(int line) const;
  // Shows `text` as a tooltip over the character at `place` (an empty text hides it).
  void ShowToolTipAt(linkload::TextPlace place, const QString& text);

  // The commands of the context menu and of the standard keys.
  bool CanUndo() const { return control_.CanUndo(); }
  bool CanRedo() const { return control_.CanRedo(); }
  void Undo() { control_.Undo(); }
  void Redo() { control_.Redo(); }
  void Cut() { control_.Cut(); }
  void Copy() { control_.Copy(); }
  void Paste() { control_.Paste(); }
  void DeleteSelection() { control_.DeleteSelection(); }
  void SelectAll() { control_.SelectAll(); }
  // The context menu as shown on a right click; the caller owns it.
  QMenu* CreateContextMenu();

  // Offsets into the whole text, for screen readers: offset 0 is the start of line 0 and each
  // line break counts as one character.
  int OffsetOf(linkload::TextPlace place) const { return control_.OffsetOf(place); }
  linkload::TextPlace PlaceOfOffset(int offset) const { return control_.PlaceOfOffset(offset); }
  // Replaces the text between two places, as the user would, undoable.
  void Replace(linkload::TextPlace from, linkload::TextPlace to, const std::string& bytes) {
    control_.Replace(from, to, bytes);
  }

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  void caretMoved();
  void textEdited();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // MemoGeometry, for the control's moves up and down.
  qreal MoveXOf(linkload::TextPlace place) const override { return layout_.MoveXOf(place); }
  int ColumnAtX(int line, qreal x) const override { return layout_.ColumnAtX(line, x); }
  int PageLines() const override { return VisibleLines(); }

  void ShowLines();
  // What the control's changes mean for the view, and for screen readers.
  void ShowCaretMoved();
  void ShowEdit(linkload::TextPlace from, linkload::TextPlace to, const std::string& removed,
                const std::string& inserted, linkload::TextPlace end);
  // Whether what is dragged over the memo can go in at `place`.
  bool Droppable(const QDropEvent* event, linkload::TextPlace place) const;
  // Drags the selection to wherever the user drops it: moved by default, copied with Ctrl.
  void DragSelection();
  // Where a text dragged over the memo would go, shown as a second caret.
  void ShowDropPlace(std::optional<linkload::TextPlace> place);

  int VisibleLines() const;
  int TopOfLine(int line) const;
  void UpdateScrollBars();
  void EnsureCaretVisible();
  void RestartBlink();
  // Widens the sideways range to line `line`, or to the lines in view, if wider; whether it did.
  bool NoteWider(int line);
  bool NoteWidthsInView();

  MemoLayout layout_;
  MemoControl control_;
  QString preedit_;  // the input method's text not yet committed
  int preeditCaret_ = 0;
  bool caretShown_ = true;
  bool selectingByMouse_ = false;
  QBasicTimer blink_;
  QBasicTimer autoScroll_;
  QPoint autoScrollPoint_;   // where the pointer is held beyond the view's edge
  QBasicTimer tripleClick_;  // runs for a double-click interval after a double click
  QPoint tripleClickPoint_;
  std::optional<QPoint> dragFrom_;  // pressed on the selection: a drag may start from here
  std::optional<linkload::TextPlace> dropPlace_;
  bool movedHere_ = false;  // the dragged selection was dropped into the memo itself
  // The widest line known and its width, which sets the sideways scroll range.
  int widest_ = 0;
  int contentWidth_ = 0;
  // The characters of the text screen readers were last told of: what a replacement by others
  // (a link run, Load Files) removed, as they must be told.
  std::size_t toldSize_ = 0;
};
