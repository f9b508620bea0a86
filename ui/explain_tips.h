#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class QAbstractItemView;
class QEvent;
class ContentsMemo;
class QWidget;

// A character of the contents memo: its logical line and its column on it, both from 0.
struct MemoPosition {
  int line = 0;
  int column = 0;
};

// What the glue needs to know of a memo widget, whichever it is.
struct MemoMapping {
  // The character under a point of the memo's viewport, if any.
  std::function<std::optional<MemoPosition>(const QPoint&)> characterAt;
  // Where the caret stands: the character after it.
  std::function<MemoPosition()> caret;
  // The rectangle, in viewport coordinates, of `width` characters from `column` on `line`.
  std::function<QRect(int line, int column, int width)> charactersRect;
};

// An explanation of a memo item and the characters of its line it covers.
struct MemoExplanation {
  QString text;
  int column = 0;
  int width = 0;
};

// Explanations shown when asked, over the rows of item views and the items of a memo: as a
// tooltip where the pointer rests, and with Shift+F1 (the What's This key) for the current row of
// a focused list or the item at the memo's caret. Nothing else of the widgets changes.
class ExplainTips : public QObject {
  Q_OBJECT

 public:
  explicit ExplainTips(QObject* parent = nullptr);

  // `explain(row)` gives the text for a row, empty when there is nothing to say.
  void AttachList(QAbstractItemView* list, std::function<QString(int row)> explain);
  void AttachMemo(QWidget* memo, QWidget* viewport, MemoMapping mapping,
                  std::function<MemoExplanation(int line, int column)> explain);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct List {
    QAbstractItemView* view;
    std::function<QString(int)> explain;
  };
  struct Memo {
    QWidget* widget;
    QWidget* viewport;
    MemoMapping mapping;
    std::function<MemoExplanation(int, int)> explain;
  };

  bool ListTip(const List& list, QEvent* event);
  bool MemoTip(const Memo& memo, QEvent* event);
  static bool IsExplainKey(QEvent* event);

  // By the widget whose events are watched: the views and their viewports, the memo and its.
  std::map<QObject*, List> lists_;
  std::map<QObject*, Memo> memos_;
};

// The mapping of the contents memo, whose characters are the bytes of its lines.
MemoMapping ContentsMemoMapping(const ContentsMemo* memo);
