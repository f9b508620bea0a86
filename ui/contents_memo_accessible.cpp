/*
 * Answers a screen reader's questions about the contents memo and carries out its edits by turning
 * its character offsets into the memo's line and column places and back. Nothing of the text,
 * caret or selection is kept here; it is read from the memo at each call. The queries for the text
 * before, at and after an offset share Span(), which finds the boundaries, and Answer(), which
 * reports them with their text. Insertions and deletions both go through replaceText(). Qt gets
 * these objects from CreateInterface(), once InstallContentsMemoAccessibility() has registered it.
 */
#include "contents_memo_accessible.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <algorithm>

#include "contents_memo.h"
#include "latin1.h"
#include "memo_words.h"

using linkload::TextPlace;

namespace {

// The memo as a screen reader sees it. Offsets count characters of the whole text, each line
// break one; the memo maps them to its lines without building the text.
class ContentsMemoAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
 public:
  explicit ContentsMemoAccessible(ContentsMemo* memo)
      : QAccessibleWidget(memo, QAccessible::EditableText) {}

  // Each interface is a base of its own at its own address within the object, so the cast to it
  // has to happen before the pointer becomes a void pointer; a plain `this` would point at the
  // wrong base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return Memo()->Text();
    return QAccessibleWidget::text(type);
  }

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // Any index but 0, or no selection, leaves both offsets at the 0 just set.
    if (selectionIndex != 0 || !Memo()->HasSelection()) return;
    const TextPlace anchor = Memo()->Anchor(), caret = Memo()->Caret();
    // The caret comes before the anchor in a selection made backwards; one made from offset 9 back
    // to 4 is still reported as 4 to 9.
    const TextPlace from = std::min(anchor, caret), to = std::max(anchor, caret);
    *startOffset = Memo()->OffsetOf(from);
    *endOffset = Memo()->OffsetOf(to);
  }
  int selectionCount() const override { return Memo()->HasSelection() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    // The memo holds one selection at most, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    // Setting the caret where it already stands, without extending, drops the selection and moves
    // nothing.
    if (selectionIndex == 0) Memo()->SetCaret(Memo()->Caret());
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    // The first call sets the start, the second extends from it, so the order matters: the caret
    // ends at endOffset, even when that lies before startOffset.
    Memo()->SetCaret(Memo()->PlaceOfOffset(startOffset));
    Memo()->SetCaret(Memo()->PlaceOfOffset(endOffset), true);
  }
  int cursorPosition() const override { return Memo()->OffsetOf(Memo()->Caret()); }
  void setCursorPosition(int position) override {
    Memo()->SetCaret(Memo()->PlaceOfOffset(position));
  }
  QString text(int startOffset, int endOffset) const override {
    return latin1::ToQt(Memo()->Lines().TextBetween(Memo()->PlaceOfOffset(startOffset),
                                                    Memo()->PlaceOfOffset(endOffset)));
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    const auto [start, end] = Span(offset, type);
    // With no boundary the span is the whole text, so nothing comes before it, just as nothing
    // comes before a span that starts at 0.
    if (type == QAccessible::NoBoundary || start == 0) return Answer(0, 0, startOffset, endOffset);
    // The character at start - 1 belongs to the piece before. In "ab", a break and "cd", the line
    // at offset 4 starts at 3, and the span at 2 is 0 to 3. The minimum keeps the answer from
    // running into the span at `offset`.
    const auto [before, beforeEnd] = Span(start - 1, type);
    return Answer(before, std::min(beforeEnd, start), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    const auto [start, end] = Span(offset, type);
    const int count = characterCount();
    // A span that reaches the end of the text has nothing after it; the answer is then empty and
    // placed at the end.
    if (type == QAccessible::NoBoundary || end >= count) {
      return Answer(count, count, startOffset, endOffset);
    }
    const auto [after, afterEnd] = Span(end, type);
    return Answer(after, afterEnd, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    const auto [start, end] = Span(offset, type);
    return Answer(start, end, startOffset, endOffset);
  }
  int characterCount() const override { return static_cast<int>(Memo()->Lines().Size()); }
  QRect characterRect(int offset) const override {
    const TextPlace place = Memo()->PlaceOfOffset(offset);
    const QRect left = Memo()->PlaceRect(place);
    // A character reaches from its own left edge to the next one's. QRect's corners are inclusive,
    // hence the 1 taken off: edges at 10 and 18 give 10 to 17, 8 pixels wide. Where the next edge
    // is no further right, the maximum keeps the box one pixel wide instead of turning it inside
    // out.
    const QRect right = Memo()->PlaceRect({place.line, place.column + 1});
    const QRect box(left.topLeft(), QPoint(std::max(right.left() - 1, left.left()), left.bottom()));
    return QRect(Memo()->viewport()->mapToGlobal(box.topLeft()), box.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint inViewport = Memo()->viewport()->mapFromGlobal(point);
    if (!Memo()->viewport()->rect().contains(inViewport)) return -1;
    return Memo()->OffsetOf(Memo()->PlaceAt(inViewport));
  }
  void scrollToSubstring(int startIndex, int /*endIndex*/) override {
    QScrollBar* vertical = Memo()->verticalScrollBar();
    const int line = Memo()->PlaceOfOffset(startIndex).line;
    if (line < vertical->value() || line >= vertical->value() + vertical->pageStep()) {
      vertical->setValue(line);
    }
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = std::min(offset + 1, characterCount());
    return {};
  }

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Memo()->Replace(Memo()->PlaceOfOffset(startOffset), Memo()->PlaceOfOffset(endOffset),
                    latin1::FromTyped(text));
  }

 private:
  ContentsMemo* Memo() const { return static_cast<ContentsMemo*>(widget()); }

  QString Answer(int start, int end, int* startOffset, int* endOffset) const {
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
  }

  // The span of the given kind that holds `offset`: a character, the word there (as a double
  // click selects it), or a logical line with its break; sentences and paragraphs are lines.
  std::pair<int, int> Span(int offset, QAccessible::TextBoundaryType type) const {
    const int count = characterCount();
    // Offsets outside the text count as its nearest end, so the arithmetic below starts from a
    // place that exists.
    offset = std::clamp(offset, 0, count);
    if (type == QAccessible::NoBoundary) return {0, count};
    // At the end of the text this is an empty span, not a character.
    if (type == QAccessible::CharBoundary) return {offset, std::min(offset + 1, count)};
    const TextPlace place = Memo()->PlaceOfOffset(offset);
    const std::string_view line = Memo()->Lines().Line(place.line);
    // The column is the distance from the line's start. With "ab", a break and "cd", offset 4 is
    // column 1 of the second line, which starts at 3 and ends at 5; the first line ends at 3, its
    // break included, and the last has no break to count.
    const int lineStart = offset - place.column;
    const bool lastLine = place.line + 1 >= Memo()->Lines().Count();
    const int lineEnd = lineStart + static_cast<int>(line.size()) + (lastLine ? 0 : 1);
    if (type != QAccessible::WordBoundary) return {lineStart, lineEnd};
    // The memo's own word rule, as a plain text edit's reader interface finds words.
    const auto [start, end] = LineWords(line).At(place.column);
    // The word's bounds are columns of the line; adding the line's start makes them offsets of the
    // whole text.
    return {lineStart + start, lineStart + end};
  }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
  // The name is compared before the cast, which checks nothing itself. A null answer leaves the
  // object to Qt's other factories.
  if (className == QLatin1String("ContentsMemo") && object && object->isWidgetType()) {
    return new ContentsMemoAccessible(static_cast<ContentsMemo*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallContentsMemoAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(CreateInterface);
    return true;
  }();
  (void)installed;
}
