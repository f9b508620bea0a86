#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "contents_lines.h"

class QEvent;
class ContentsMemo;
class QWidget;

// An explanation of a memo item and the characters of its line it covers.
struct MemoExplanation {
  QString text;
  int column = 0;
  int width = 0;
};

// An explanation as a tip shows it: rich text, so that no byte of an object file that looks like
// a tag is taken for one, wrapped at a width that keeps a few sentences to a few lines.
QString TipText(const QString& text);

// The explanations that no list model serves: the contents memo's, as a tooltip where the pointer
// rests on an item and with Shift+F1 (the What's This key) for the item at the caret, and
// Shift+F1 on a list, which shows the tooltip of its current row (the lists' own tooltips come
// from their models, ui/core_list_model.h). Nothing else of the widgets changes.
class ExplainTips : public QObject {
  Q_OBJECT

 public:
  // `explain(line, column)` explains the character at `column` of memo line `line`.
  ExplainTips(ContentsMemo* memo, std::function<MemoExplanation(int line, int column)> explain,
              QObject* parent = nullptr);

  // Shift+F1 on `list` shows its current row's tooltip.
  void AddList(QWidget* list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool MemoTip(QEvent* event);
  bool ListKeyTip(QWidget* list);
  // The character under a point of the memo's viewport, if any.
  std::optional<linkload::TextPlace> CharacterAt(const QPoint& point) const;
  // The rectangle, in viewport coordinates, of `width` characters from `column` on `line`.
  QRect CharactersRect(int line, int column, int width) const;

  QPointer<ContentsMemo> memo_;
  std::function<MemoExplanation(int, int)> explain_;
};
