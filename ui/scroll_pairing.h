#pragma once

#include <QObject>
#include <QPointer>
#include <array>

class QAbstractScrollArea;
class QScrollBar;

// Keeps two views that list rows of the same height side by side scrolled together, row for
// row: the memory address column beside the contents memo, so that each contents line keeps its
// own address beside it however either view is scrolled (wheel, scroll bar, keys, caret moves,
// drags), and lines past the last address show none.
//
// Both views' vertical scroll bars count rows. Each view sets its bar's range from its own rows;
// the pairing widens both ranges to the larger of the two, so that either view can go as far as
// the other (the shorter one shows empty rows there), and keeps the two values equal. A bar that
// its own rows would not show stays hidden, as it was before the pairing: nothing moves on
// screen.
class ScrollPairing : public QObject {
  Q_OBJECT

 public:
  // Owned by `first`.
  ScrollPairing(QAbstractScrollArea* first, QAbstractScrollArea* second);

 private:
  struct Side {
    QPointer<QAbstractScrollArea> view;
    int ownMaximum = 0;  // the range's end as the view set it from its own rows
  };
  void Watch(int side);
  void RangeSet(int side, int maximum);
  void Follow(int side, int value);
  void Widen();

  std::array<Side, 2> sides_;
  bool widening_ = false;
};

// Pairs the two views' scrolling for as long as `first` lives.
void PairScrolling(QAbstractScrollArea* first, QAbstractScrollArea* second);
